// The live page: one document with its style and script, no outside assets. It comes with
// the newest state in it (drawn at once), takes the following ones from /events, and opens
// the stream again by itself when the program was away. Two views of one state: the lanes
// as cards in lane order, and the leaderboard by position. Sizes follow the viewport, from a
// phone to a TV; the lane colours are marks only, text stands on the colour pairs below.
#include <iterator>
#include <string>

#include "web/web.h"

namespace web {

namespace {

// Every text colour on the page with the background it stands on; the page's style takes its
// colours from here and nowhere else, so a check of these pairs is a check of the page.
constexpr ColourPair kPairs[] = {
    {"page", "#f4f6f8", "#0d1117"},     {"bar", "#f4f6f8", "#222b36"},
    {"card", "#f4f6f8", "#1b222c"},     {"label", "#aab4bf", "#1b222c"},
    {"tab", "#111111", "#f4f6f8"},      {"down", "#ff8a80", "#222b36"},
    {"idle", "#f4f6f8", "#4a5561"},     {"countdown", "#111111", "#ffb300"},
    {"running", "#ffffff", "#1b7f3b"},  {"trackcall", "#ffffff", "#c62828"},
    {"finished", "#ffffff", "#1e56c8"}, {"leader", "#111111", "#ffd54a"},
    {"best", "#ffffff", "#7b1fa2"},     {"next", "#f4f6f8", "#123a5a"},
};

// The document's opening leaves its style element open. Page appends the colour-pair rules and
// kStyle after it, and kBody begins by closing the style, so the four pieces form valid HTML only
// when joined in that order.
const char* const kHead = R"PAGE(<!DOCTYPE html>
<html lang="de">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>KARVELON live</title>
<style>
)PAGE";

// The layout rules, which have no colours of their own. They draw on --leader-bg from the colour
// pairs, on --lane, which the script sets per card and row, and on --cols and --rows, which
// arrange and scaleBoard set on main. Card text is sized in container units of each card, so a
// card's figures grow with the card. The 45rem breakpoint here must match the one scaleBoard
// passes to matchMedia, or the script's row sizing and the stacked narrow rows would disagree.
const char* const kStyle = R"PAGE(*{box-sizing:border-box;margin:0}
body{display:flex;flex-direction:column;height:100vh;height:100dvh;font-family:system-ui,sans-serif;
 font-size:calc(.6rem + 1.6vmin)}
header{display:flex;flex-wrap:wrap;align-items:center;gap:.25em .8em;padding:.35em .6em}
#programme{font-weight:700;flex:1 1 auto}
#heat{font-weight:700}
#state{padding:.05em .5em;border-radius:.3em;text-transform:uppercase;font-weight:700;font-size:.85em}
#clock{font-size:1.5em;font-weight:800;font-variant-numeric:tabular-nums}
#togo{font-weight:700}
nav{display:flex;gap:.3em}
nav a{padding:.1em .5em;border-radius:.3em;font-weight:700}
#next{display:flex;flex-wrap:wrap;gap:.1em 1.2em;padding:.35em .6em}
#next[hidden]{display:none}
#next b{flex-basis:100%}
main{flex:1 1 0;min-height:0;display:grid;gap:.4em;padding:.4em}
main.lanes{grid-template-columns:repeat(var(--cols,1),minmax(0,1fr));
 grid-template-rows:repeat(var(--rows,1),minmax(0,1fr))}
.lane{container-type:size;border-radius:.4em;border-left:.6em solid var(--lane);overflow:hidden}
.lane.lead,.row.lead{outline:.2em solid var(--leader-bg);outline-offset:-.2em}
.lane .in{height:100%;display:grid;grid-template-rows:auto auto minmax(0,1fr) auto;
 padding:2cqmin 4cqmin;font-size:min(6cqw,8cqh)}
.top{display:flex;justify-content:space-between;align-items:center;gap:.4em}
.place{font-weight:800;padding:0 .3em;border-radius:.25em;font-variant-numeric:tabular-nums}
.lane .place{font-size:1.6em}
.fit{white-space:nowrap;overflow:hidden;font-weight:700}
.lane .driver{font-size:1.3em}
.laps{font-weight:800;line-height:1;font-variant-numeric:tabular-nums}
.lane .laps{font-size:min(38cqh,40cqw);text-align:center;align-self:center}
.facts{font-variant-numeric:tabular-nums}
.facts{display:grid;grid-template-columns:repeat(3,minmax(0,1fr));gap:0 .6em}
.lane .facts{font-size:1.15em}
.fact{display:flex;flex-direction:column;align-items:flex-start;white-space:nowrap}
.fact .lbl{font-size:.7em}
.fact .v{padding:0 .2em;border-radius:.2em}
main.board{grid-template-columns:minmax(0,1fr);grid-template-rows:auto repeat(var(--rows,1),minmax(0,1fr));
 gap:.25em}
.row{border-radius:.3em;overflow:hidden;display:grid;align-items:center;align-content:center;
 gap:0 .5em;padding:0 .5em;
 grid-template-columns:2.4em .5em minmax(0,1fr) 3em 16em}
.row .mark{height:1.4em;border-radius:.15em;background:var(--lane)}
.row .laps{font-size:1.2em;text-align:right}
.row .facts{grid-template-columns:6em 5em 5em;gap:0}
.row .fact{align-items:flex-end}
.row .lbl{display:none}
.heads>div:not(.facts),.heads .fact{font-size:.6em}
@media (max-width:45rem){
 main.board{grid-template-rows:repeat(var(--rows,1),minmax(0,1fr))}
 .row{grid-template-columns:2.2em .45em minmax(0,1fr) auto;grid-template-rows:auto auto}
 .row .place,.row .mark{grid-row:1/3}
 .row .mark{height:2.4em}
 .row .facts{grid-column:3/5;grid-template-columns:repeat(3,minmax(0,1fr));gap:0 .6em;font-size:.8em}
 .row .fact{align-items:flex-start}
 .row .lbl{display:block}
 .heads{display:none}
}
)PAGE";

// The script redraws main from the last state (shown) on each new state, on resize, and when a
// best-lap mark runs out after five seconds. A best lap is marked only when it differs from one
// already seen for that lane, so the first state marks none. arrange tries every column count and
// keeps the one giving the largest card. For four lanes in 1150 by 600 pixels, one column gives
// 150, two give 300, three give 300 again (not larger, so two stays) and four give 250. fit
// shrinks all names by the worst ratio, in up to three passes.
const char* const kBody = R"PAGE(</style>
</head>
<body class="on-page">
<header class="on-bar"><span id="programme">KARVELON</span><span id="heat"></span>
<span id="state" class="on-idle">-</span><span id="clock"></span><span id="togo"></span>
<nav><a id="tab-lanes" href="?view=lanes">Spuren</a><a id="tab-board" href="?view=board">Rangliste</a>
<a class="on-bar" href="/results">Ergebnis</a></nav><span id="link" class="on-bar">&#9679;</span></header>
<section id="next" class="on-next" hidden></section>
<main id="main"></main>
<script>
"use strict";
const $=id=>document.getElementById(id);
const view=new URLSearchParams(location.search).get("view")==="board"?"board":"lanes";
const words={idle:"Bereit",countdown:"Start",running:"Rennen",trackcall:"Stopp",finished:"Ende"};
const bests={},marks={};  // per lane: the best lap seen, and until when it is marked as new
let shown=null;
function two(n){return (n<10?"0":"")+n;}
function clock(s){return Math.floor(s/60)+":"+two(s%60);}
function secs(t){return t==null?"\u2013":t.toFixed(3);}
function gap(l){
 if(l.leader||l.position==null)return "\u2013";
 if(l.lapsBehind>0)return "+"+l.lapsBehind+" Rnd";
 return l.timeBehind>0?"+"+l.timeBehind.toFixed(3):"\u2013";
}
function place(l){return l.position==null?"\u2013":l.position+".";}
function add(parent,cls,text){const e=document.createElement("div");e.className=cls;
 if(text!=null)e.textContent=text;parent.appendChild(e);return e;}
function fact(parent,label,value,pair){const f=add(parent,"fact");
 add(f,"lbl on-label",label);add(f,"v "+pair,value);return f;}
// A best lap that changed while the page watched is marked for a few seconds.
function noteBests(s){
 const now=Date.now();
 for(const l of s.lanes){
  if(l.bestLap!=null&&l.lane in bests&&bests[l.lane]!==l.bestLap){marks[l.lane]=now+5000;
   setTimeout(()=>draw(),5100);}
  bests[l.lane]=l.bestLap;
 }
}
function newBest(l){return (marks[l.lane]||0)>Date.now();}
function card(l){
 const c=add(main,"lane on-card"+(l.leader?" lead":""));
 c.dataset.lane=l.lane;c.style.setProperty("--lane",l.colour);
 const i=add(c,"in"),top=add(i,"top");
 add(top,"lname on-label",l.name+(l.finished?" \u2013 ENDE":l.idle?" \u2013 steht":""));
 add(top,"place "+(l.leader?"on-leader":"on-card"),place(l));
 add(i,"driver fit",l.driver||"\u2013");
 add(i,"laps",l.laps);
 const f=add(i,"facts");
 fact(f,"Letzte",secs(l.lastLap),"on-card");
 fact(f,"Beste",secs(l.bestLap),newBest(l)?"on-best":"on-card");
 fact(f,"Abstand",gap(l),"on-card");
}
// The leaderboard's order: by position; lanes without one (a training, no lap yet) after
// them by best lap, then by lane.
function order(lanes){
 const key=l=>[l.position??99,l.bestLap??1e9,l.lane];
 return lanes.slice().sort((a,b)=>{const x=key(a),y=key(b);
  for(let k=0;k<3;k++)if(x[k]!==y[k])return x[k]-y[k];return 0;});
}
function row(l){
 const r=add(main,"row on-card"+(l.leader?" lead":""));
 r.dataset.lane=l.lane;r.style.setProperty("--lane",l.colour);
 add(r,"place "+(l.leader?"on-leader":"on-card"),place(l));
 add(r,"mark").title=l.name;
 add(r,"driver fit",l.driver||"\u2013");
 add(r,"laps",l.laps);
 const f=add(r,"facts");
 fact(f,"Abstand",gap(l),"on-card");fact(f,"Letzte",secs(l.lastLap),"on-card");
 fact(f,"Beste",secs(l.bestLap),newBest(l)?"on-best":"on-card");
}
function heads(){
 const r=add(main,"row heads on-label");
 ["Pl.","","Fahrer"].forEach(t=>add(r,"",t));add(r,"laps","Rnd");
 const f=add(r,"facts");["Abstand","Letzte","Beste"].forEach(t=>add(f,"fact",t));
}
// The grid of cards that leaves them largest: columns tried from one to all.
function arrange(n){
 const w=main.clientWidth,h=main.clientHeight;let cols=1,size=0;
 for(let c=1;c<=Math.max(1,n);c++){const r=Math.ceil(n/c),s=Math.min(w/c/1.15,h/r);
  if(s>size){size=s;cols=c;}}
 main.style.setProperty("--cols",cols);main.style.setProperty("--rows",Math.max(1,Math.ceil(n/cols)));
}
// A row's type follows its height and the page's width; a name shrinks until it fits.
function scaleBoard(n){
 const narrow=matchMedia("(max-width:45rem)").matches;
 const rowh=(main.clientHeight-main.clientHeight*.03)/(n+(narrow?0:.6));
 main.style.fontSize=Math.min(rowh*(narrow?.3:.4),main.clientWidth*(narrow?.06:.026))+"px";
 main.style.setProperty("--rows",Math.max(1,n));
}
// All names at one size, the largest at which the longest fits.
function fit(){
 const names=[...main.querySelectorAll(".fit")];
 for(let k=0;k<3;k++){
  let scale=1;
  for(const e of names)if(e.scrollWidth>e.clientWidth)scale=Math.min(scale,e.clientWidth/e.scrollWidth);
  if(scale>=1)break;
  for(const e of names)e.style.fontSize=(parseFloat(getComputedStyle(e).fontSize)*scale*.97)+"px";
 }
}
function draw(){
 const s=shown;if(!s)return;
 main.replaceChildren();main.className=view;main.style.fontSize="";
 if(view==="board"){scaleBoard(s.lanes.length);heads();order(s.lanes).forEach(row);}
 else{arrange(s.lanes.length);s.lanes.forEach(card);}
 fit();
}
function showNext(s){
 const racing=s.state==="countdown"||s.state==="running"||s.state==="trackcall";
 const n=$("next");n.hidden=!s.nextHeat||racing;n.replaceChildren();
 if(n.hidden)return;
 const b=document.createElement("b");b.textContent="N\u00e4chster Lauf "+s.nextHeat.heat;n.appendChild(b);
 for(const l of s.nextHeat.lanes){const e=document.createElement("span");
  e.textContent="Spur "+l.lane+": "+l.driver;n.appendChild(e);}
}
function show(s){
 if(!s||!s.lanes)return;
 // The tab's title carries the lap counts, for a glance and for scripts that watch it.
 document.title="KARVELON "+s.lanes.map(l=>l.laps).join(" ");
 $("programme").textContent=s.programme||"KARVELON";
 $("heat").textContent=s.heat>0?"Lauf "+s.heat:"";
 $("state").textContent=words[s.state]||s.state;$("state").className="on-"+(words[s.state]?s.state:"idle");
 $("clock").textContent=s.remaining!=null?clock(s.remaining):clock(s.elapsed);
 $("togo").textContent=s.lapsToGo!=null?s.lapsToGo+" Rnd":"";
 showNext(s);noteBests(s);shown=s;draw();
 document.body.dataset.seq=s.seq;
}
const main=$("main");
$("tab-lanes").className=view==="lanes"?"on-tab":"on-bar";
$("tab-board").className=view==="board"?"on-tab":"on-bar";
addEventListener("resize",draw);
let source=null,heard=0;
function link(up){$("link").className=up?"on-bar":"on-down";}
function connect(){
 if(source)source.close();
 source=new EventSource("/events");
 source.onmessage=e=>{heard=Date.now();link(true);show(JSON.parse(e.data));};
 source.addEventListener("ping",()=>{heard=Date.now();link(true);});
 source.onerror=()=>{link(false);
  if(source.readyState===EventSource.CLOSED)setTimeout(connect,2000);};
 heard=Date.now();
}
show(/*STATE*/null);
// The program may be gone and back (a restart): a silent stream is opened again.
setInterval(()=>{if(Date.now()-heard>12000)connect();},3000);
connect();
</script>
</body>
</html>
)PAGE";

// Each pair as a class for the text that stands on it, and as variables for outlines.
std::string PairCss() {
  // Builds the colour-pair CSS: first every pair as two variables on :root, then every pair as a
  // class. The pair {"leader", "#111111", "#ffd54a"} yields
  // --leader-fg:#111111;--leader-bg:#ffd54a; and .on-leader{color:#111111;background:#ffd54a}.
  std::string css = ":root{";
  for (const ColourPair& p : kPairs) {
    css +=
        std::string("--") + p.name + "-fg:" + p.text + ";--" + p.name + "-bg:" + p.background + ";";
  }
  css += "}\n";
  // Each class sets both colour and background, so an element's text always stands on the
  // background it was paired with. The script switches pairs by swapping these class names, such
  // as on-card, on-best and on-leader.
  for (const ColourPair& p : kPairs) {
    css +=
        std::string(".on-") + p.name + "{color:" + p.text + ";background:" + p.background + "}\n";
  }
  // Links take the colour of the text around them, so they too stay on a listed pair.
  return css + "a{color:inherit}\n";
}

}  // namespace

// Built on first use and kept for the program's life. Function-local static initialisation is
// thread-safe since C++11, so the web threads may call this concurrently. The results page uses
// the same CSS, so its --label-fg border and on- classes come from here.
const std::string& PairStyle() {
  static const std::string css = PairCss();
  return css;
}

// Exposes the same array the CSS is built from, so any check over these pairs covers exactly the
// colours the page uses. The span refers to static storage and stays valid for the whole run.
std::span<const ColourPair> PagePairs() {
  return kPairs;
}

const std::string& Page() {
  static const std::string page = kHead + PairStyle() + kStyle + kBody;
  return page;
}

}  // namespace web
