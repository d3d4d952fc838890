/*
 * Builds the help texts from the tuning values and shows them. ShowHelp prepares the panel,
 * refills the texts and only then calls Show, so they are current when the panel appears. The
 * close button leads to the OnClose inherited from the panel base.
 */
#include "game/menus/HelpPanelControl.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/NumberText.h"
#include "game/tuning/RemoteConfigManager.h"

using R = RemoteConfigManager;

void HelpPanelControl::ShowHelp() {
    DialogPanel::Initialize();
    UpdateUI();
    // ShowHelp runs at every opening, so old listeners go first; otherwise a press after the
    // second opening would call OnClose twice.
    Close->onClick.RemoveAllListeners();
    Close->onClick.AddListener(this, &HelpPanelControl::CloseClicked);
    Show();
}

void HelpPanelControl::CloseClicked() { OnClose(); }

void HelpPanelControl::UpdateUI() {
    // The int parameter would cut off a fraction, showing 2.5 as 2; the day length and the oak
    // hours go through ShortestText, which keeps it.
    auto i = [](int v) { return std::to_string(v); };
    // One less than the day count: a value of 10 shows as 9 nights.
    _rescue->text = "Rescue will come in " + i(R::GetWinDaysCount() - 1) + " nights.";
    _dayLast->text = "The day lasts " + ShortestText(R::GetNightHour() - R::GetMorningHour()) + " hours.";
    _starvation->text = "If starvation lasts " + i(R::GetStarveHoursAmount()) + " hours, Tobrin will die.";
    _campLevel->text = "Camp. It's a safe place . Level " + i(R::GetCampMaxLevel()) + " maximum.";
    _pine->text =
        "Pine. Takes " + i(R::GetTimeOnTree()) + " hours to cut down. You can get " + i(R::GetTreeWood()) + " wood.";
    _oak->text = "Oak. Takes " + ShortestText(R::GetTimeOnOak()) + " hours to cut down. You can get " +
                 i(R::GetOakWood()) + " wood.";
    _bear->text = "Bear. Strength " + i(R::GetBearPower()) + ", Health " + i(R::GetBearMaxHP()) +
                  ". He's gonna eat Tobrin for sure.";
    _wolf->text =
        "Wolf. Strength " + i(R::GetWolfPower()) + ", Health " + i(R::GetWolfMaxHP()) + ". Better make an Axe.";
    _fox->text = "Fox. Strength " + i(R::GetFoxPower()) + ", Health " + i(R::GetFoxMaxHP()) +
                 ". Not as dangerous, but it can bite hard.";
    _rabbit->text =
        "Rabbit. Strength " + i(R::GetRabbitPower()) + ", Health " + i(R::GetRabbitMaxHP()) + ". Ideal for hunting.";
}
