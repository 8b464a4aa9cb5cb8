// The live page: one document with its style and script, no outside assets. It comes with
// the newest state in it (drawn at once), takes the following ones from /events, draws one card per
// lane in the lane's colours, and opens the stream again by itself when the program was away.
#include "web/web.h"

namespace web {

const char* const kPage = R"PAGE(<!DOCTYPE html>
<html lang="de">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>KARVELON live</title>
<style>
*{box-sizing:border-box}
body{margin:0;background:#000;color:#aaa;font-family:system-ui,sans-serif}
header{display:flex;flex-wrap:wrap;gap:.3em 1em;align-items:baseline;padding:.5em .8em;
 background:#00aaaa;color:#000}
#programme{font-weight:bold;font-size:1.2em;flex:1 1 auto}
#state{padding:.1em .5em;border-radius:.3em;background:#000;color:#fff;text-transform:uppercase;
 font-size:.9em}
#state.running{background:#00aa00}#state.countdown{background:#aa5500}
#state.trackcall{background:#aa0000}#state.finished{background:#0000aa}
#clock{font-variant-numeric:tabular-nums;font-size:1.4em;font-weight:bold}
#link{font-size:.8em;color:#000}
#results{color:#000;font-size:.9em}
#link.down{color:#aa0000;font-weight:bold}
main{display:grid;gap:.5em;padding:.5em;grid-template-columns:repeat(auto-fit,minmax(15em,1fr))}
.lane{border:2px solid currentColor;border-radius:.4em;padding:.4em .6em;
 display:grid;grid-template-columns:auto 1fr;gap:0 .6em;align-items:center}
.lane.leader{outline:3px solid #fff}
.head{grid-column:1/3;display:flex;justify-content:space-between;font-weight:bold}
.laps{font-size:3.2em;font-weight:bold;line-height:1;font-variant-numeric:tabular-nums;
 grid-row:2/6;min-width:2.2ch;text-align:right}
.row{display:flex;justify-content:space-between;font-variant-numeric:tabular-nums}
.row span:first-child{opacity:.75}
.mark{grid-column:1/3;font-weight:bold;min-height:1.2em}
@media (min-width:70em){body{font-size:1.5em}}
</style>
</head>
<body>
<header><span id="programme">KARVELON</span><span id="state" class="idle">-</span>
<span id="clock"></span><span id="togo"></span><a id="results" href="/results">Ergebnis</a>
<span id="link">&#9679;</span></header>
<main id="lanes"></main>
<script>
"use strict";
const $=id=>document.getElementById(id);
const words={idle:"Bereit",countdown:"Start",running:"Rennen",trackcall:"Stopp",
 finished:"Ende"};
function two(n){return (n<10?"0":"")+n;}
function clock(s){return Math.floor(s/60)+":"+two(s%60);}
function secs(t){return t==null?"-":t.toFixed(3);}
function gap(l){
 if(l.leader||l.position==null)return "";
 if(l.lapsBehind>0)return "+"+l.lapsBehind+" Rnd";
 return l.timeBehind>0?"+"+l.timeBehind.toFixed(3)+" s":"";
}
function card(l){
 const d=document.createElement("section");
 d.className="lane"+(l.leader?" leader":"");
 d.dataset.lane=l.lane;
 const fg=l.highlight?l.background:l.colour,bg=l.highlight?l.colour:l.background;
 d.style.color=fg;d.style.background=bg;
 const add=(cls,text,parent)=>{const e=document.createElement("div");e.className=cls;
  e.textContent=text;(parent||d).appendChild(e);return e;};
 const head=add("head","");
 add("name",l.name,head);add("driver",l.driver,head);
 add("laps",l.laps).dataset.laps=l.laps;
 const row=(label,value)=>{const r=add("row","");add("",label,r);add("",value,r);};
 row("Pos.",l.position==null?"-":l.position);
 row("Letzte",secs(l.lastLap));
 row("Beste",l.bestLap==null?"-":secs(l.bestLap)+" ("+l.bestLapNumber+")");
 row("Abstand",gap(l)||"-");
 add("mark",l.finished?"-ENDE-":l.idle?"steht":"");
 return d;
}
function show(s){
 if(!s||!s.lanes)return;
 // The tab's title carries the lap counts, for a glance and for scripts that watch it.
 document.title="KARVELON "+s.lanes.map(l=>l.laps).join(" ");
 $("programme").textContent=s.programme||"KARVELON";
 $("state").textContent=words[s.state]||s.state;$("state").className=s.state;
 $("clock").textContent=s.remaining!=null?clock(s.remaining):clock(s.elapsed);
 $("togo").textContent=s.lapsToGo!=null?s.lapsToGo+" Rnd":"";
 const lanes=$("lanes");lanes.replaceChildren(...s.lanes.map(card));
 document.body.dataset.seq=s.seq;
}
let source=null,heard=0;
function connect(){
 if(source)source.close();
 source=new EventSource("/events");
 source.onmessage=e=>{heard=Date.now();$("link").className="";show(JSON.parse(e.data));};
 source.addEventListener("ping",()=>{heard=Date.now();$("link").className="";});
 source.onerror=()=>{$("link").className="down";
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

}  // namespace web
