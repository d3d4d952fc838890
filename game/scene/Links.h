#pragma once
// The hooks through which lower parts reach the parts built on them. The builders call these on
// the parts they create; each hook reads the part it needs through the caller's GameManager at
// the time of the call, so a test that swaps a part before the scene wakes is followed.
class GroundControl;
class NightControl;
class GameManager;
class DialogControl;
class RewardedDialogPanel;
class MainBoardControl;
class TobrinInfoPanel;
struct WorldLinks;
class GameComponent;

// The ground's and the night cover's hooks; `ground` holds the animals and the route.
void LinkWorld(WorldLinks& links, GameComponent& owner, GroundControl& ground);

// The main board's hooks (the route, trip panel, battle, controls, menu and tutorial).
void LinkBoard(MainBoardControl& board);
// The hero panel's tutorial step after an update.
void LinkHeroPanel(TobrinInfoPanel& panel);

// The dialog container's panels and the rewarded panel's ad layer.
void LinkDialogs(DialogControl& dialogs);
void LinkRewarded(RewardedDialogPanel& rewarded);

// The GameManager's start-up chain, error sink, font and settings sounds.
void LinkCore(GameManager& gm);
