#pragma once

#include "engine/scene/Element.h"
#include "engine/ui/TextLabel.h"

namespace glimmer {

class Image;

/// The feature bar's team button: my team's emblem, or a default icon without a team, and a badge with what waits
/// for me in the team (join requests for officers, answers to my help requests). A tap opens the team dialog.
/// `UI/Teams/TeamHUDButton.qml`
class TeamHUDButton final : public Behaviour {
public:
    static constexpr char Layout[] = "UI/Teams/TeamHUDButton";

    void Init();
    void Render();
    Task<> LoadAppropriateEmblem();
    void OnClick();

private:
    /// Without a team: the default icon, no emblem, no badge.
    void ShowDefault();

    Element<> BadgeGO{this, "badgeGO"};
    Element<TextLabel> BadgeValue{this, "badgeValue"};
    Element<> DefaultIcon{this, "defaultIcon"};
    Element<Image> EmblemContainer{this, "emblemContainer"};
    Tap _button{this, "button", &TeamHUDButton::OnClick};

    std::string _currentlyLoadedEmblem;
    Ref<GameObject> RenderedEmblem;
};

} // namespace glimmer
