// The numbers of the message box's messages: below 100 they wait for a key, from 200 on they
// tell what is going on and stay until cleared.
#pragma once

namespace ui {

enum MessageCode : int {
  kMsgFileMissing = 3,  // the caller's file name, then "missing"
  kMsgPressKey = 4,
  kMsgPrinterError = 5,
  kMsgError = 6,
  kMsgLimitKindReplaced = 7,
  kMsgFileError = 8,  // with the file's name
  kMsgMaximumReached = 10,
  kMsgFalseStart = 11,
  kMsgCannotDelete = 12,
  kMsgDataFileEmpty = 13,
  kMsgDriverEntered = 14,
  kMsgNoDrivers = 18,
  kMsgSaveUnder = 20,  // with the offered name, answered J/N
  kMsgTrackNotFound = 21,
  kMsgFileErrorNoName = 23,
  kMsgFileExists = 26,
  kMsgInvalidEntry = 35,
  kMsgGroupLetter = 44,
  kMsgNotPossible = 45,
  kMsgResultDirectory = 46,
  kMsgOperationNotPossible = 47,
  kMsgGroupSizeFixed = 48,
  kMsgNotAllowed = 49,
  kMsgDataMissing = 50,
  kMsgInformation = 101,  // 101 and 102 wait for a key below four lines of text
  kMsgStoredEvent = 102,
  kMsgTrackCallKeyboard = 200,
  kMsgTrackCallTrack = 201,
  kMsgRaceOver = 202,
  kMsgWritingList = 203,
  kMsgEnterFileName = 204,
  kMsgPrinting = 205,
  kMsgFalseStartPenalty = 206,  // with the lanes
  kMsgFalseStartLane = 207,     // with the lane
  kMsgNote = 208,               // "Note:" and the caller's text
};

}  // namespace ui
