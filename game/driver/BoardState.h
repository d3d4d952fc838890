#pragma once
// The board's sections of the headless driver's state (clock, day, wood, food, starveHours,
// camp, menu, messages) and its script commands ("menu BUTTON", "message BUTTON"), each a tap on
// the button as a finger would make it (see TapControl).
class MainBoardControl;
class MenuControl;
class MessageControl;

void RegisterBoardState(MainBoardControl* board, MenuControl* menu, MessageControl* messages);
