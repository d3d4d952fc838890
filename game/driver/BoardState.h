#pragma once
// The board's sections of the headless driver's state (clock, day, wood, food, starveHours,
// camp, menu, messages) and its script commands ("menu BUTTON", "message BUTTON").
class MainBoardControl;
class MenuControl;
class MessageControl;

void RegisterBoardState(MainBoardControl* board, MenuControl* menu, MessageControl* messages);
