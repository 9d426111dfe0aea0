/*
 * Builds the settings panel as a tree of UI objects, once per call, with nothing kept here between
 * calls. BuildSettingsView makes the panel and title, then BuildRow makes a row per setting: icon,
 * name, current value and slider. BuildSlider ties the slider to the setting loaded for that row
 * and returns it, so the row can hand the same slider to the label that shows its value. Places
 * are fixed offsets from anchors, so the widths and heights below depend on one another.
 */
#include "app/scenes/SettingsView.h"

#include <memory>
#include <string>

#include "app/templates/UiBuild.h"
#include "core/audio/PointerReleaseAudioPlayer.h"
#include "core/localization/LocalizedText.h"
#include "core/settings/FloatPlayerPreferenceSlider.h"
#include "core/settings/FloatPreferenceParameter.h"
#include "core/settings/SettingsServices.h"
#include "core/widgets/SliderValueLabel.h"
#include "engine/data/Assets.h"
#include "engine/object/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace App {

namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::TextAnchor;
using Engine::Vec2;

constexpr Color kInk(0.16f, 0.24f, 0.36f);
constexpr float kSliderWidth = 380;
constexpr float kSliderHeight = 64;
// Wider than twice kKnobInset, so at either end of its travel the knob's edge reaches 12 units
// past the track (64 / 2 - 20) while its centre stays on it.
constexpr float kKnob = 64;
constexpr float kTrackHeight = 26;
// The knob's centre travels this far in from each end, so it never leaves the track.
constexpr float kKnobInset = 20;
constexpr float kValueWidth = 130;  // room for "100%" left of the slider, at every text size

// Puts a picture on an object. A border above 0 marks that many units on each side of the sprite
// as corners that keep their shape when stretched; 0 leaves the image's type as it was. If the
// sprite doesn't load, the image is still added and returned without one, so callers can chain on
// the result.
Engine::Image* Art(GameObject& on, const char* path, float border = 0) {
    auto* image = on.AddComponent<Engine::Image>();
    if (auto sprite = Engine::Sprite::Load(path)) {
        if (border > 0) {
            sprite->border = {border, border, border, border};
            image->SetType(Engine::Image::Type::Sliced);
        }
        image->SetSprite(sprite);
    }
    return image;
}

// Adds the text and its translation component to the object itself, not to a child. The text
// starts empty and is left to LocalizedText, which holds the term's key and a pointer to the text,
// so both must stay on objects that live equally long.
Engine::Text* TermLabel(GameObject& on, const char* key, int size, TextAnchor alignment) {
    Engine::Text* text = UiBuild::Label(on, "", size, kInk, alignment, true);
    text->SetRaycastTarget(false);
    auto* localized = on.AddComponent<Project::Localization::LocalizedText>();
    localized->category = "Menu_Common";
    localized->key = key;
    localized->label = text;
    return text;
}

// A horizontal 0..1 slider: a rounded groove, an orange fill up to the value and a round knob.
Engine::Slider* BuildSlider(GameObject& row, const std::shared_ptr<Game::Settings::FloatPreferenceParameter>& setting) {
    // Pinned to the row's right edge and centred on its height, which is why BuildRow measures the
    // value and the name from that same edge.
    GameObject* go = UiBuild::Rect("Slider", row.transform(), {1, 0.5f}, {1, 0.5f}, {-kSliderWidth, -kSliderHeight / 2},
                                   {0, kSliderHeight / 2});
    // Clicks anywhere along the row's slider land on this invisible hit area.
    go->AddComponent<Engine::Image>()->SetColor(Color(1, 1, 1, 0));

    GameObject* track = UiBuild::Rect("Background", go->transform(), {0, 0.5f}, {1, 0.5f}, {0, -kTrackHeight / 2},
                                      {0, kTrackHeight / 2});
    // The groove and the fill take no pointer hits, which leaves them to the invisible area
    // behind.
    Art(*track, "art/settings/slider_track.svg", 14)->SetRaycastTarget(false);

    // Inset like the knob's slide area below, so fill and knob share one scale: 380 - 2 * 20 = 340
    // units of travel. The two insets must change together.
    GameObject* fillArea = UiBuild::Rect("Fill Area", go->transform(), {0, 0.5f}, {1, 0.5f},
                                         {kKnobInset, -kTrackHeight / 2}, {-kKnobInset, kTrackHeight / 2});
    GameObject* fill = Engine::GameObject::Create("Fill", &fillArea->transform());
    auto* fillRect = fill->AddComponent<Engine::RectTransform>();
    // Pivoting on the left edge lets the shift by -kKnobInset below move that edge exactly onto
    // the groove's left end; the width at zero is then 20 + 64 * 0.35 = 42.4 units.
    fillRect->SetPivot({0, 0.5f});
    fillRect->SetAnchors({0, 0}, {0, 1});
    // From the groove's left end to a little past the knob's centre, hidden under the knob.
    fillRect->SetSizeDelta({kKnobInset + kKnob * 0.35f, 0});
    fillRect->SetAnchoredPosition({-kKnobInset, 0});
    Art(*fill, "art/settings/slider_fill.svg", 14)->SetRaycastTarget(false);

    GameObject* slideArea = UiBuild::Rect("Handle Slide Area", go->transform(), {0, 0}, {1, 1}, {kKnobInset, 0},
                                          {-kKnobInset, 0});
    GameObject* handle = Engine::GameObject::Create("Handle", &slideArea->transform());
    auto* handleRect = handle->AddComponent<Engine::RectTransform>();
    // Anchored over the full height of the slide area, so the knob is kSliderHeight tall and kKnob
    // wide. Both are 64, and must stay equal for it to be round.
    handleRect->SetAnchors({0, 0}, {0, 1});
    handleRect->SetSizeDelta({kKnob, 0});
    Engine::Image* knob = Art(*handle, "art/settings/slider_knob.svg");

    auto* slider = go->AddComponent<Engine::Slider>();
    slider->minValue = 0;
    slider->maxValue = 1;
    slider->fillRect = fillRect;
    slider->handleRect = handleRect;
    // The knob is the graphic the slider treats as its own, and unlike the other art it still
    // takes pointer hits.
    slider->targetGraphic = knob;
    go->AddComponent<Game::Settings::FloatPlayerPreferenceSlider>()->parameter = setting;
    return slider;
}

// Lays out one row, 100 units tall around centreY, which is measured from the panel's middle with
// up as positive. In the 1300-unit panel the row is 1160 wide: icon to 72, name from 96 to 626,
// value from 638 to 764, slider from 780 to 1160.
void BuildRow(GameObject& panel, const char* name, float centreY, const char* icon, const char* term,
              const char* settingAsset) {
    GameObject* row = UiBuild::Rect(name, panel.transform(), {0, 0.5f}, {1, 0.5f}, {70, centreY - 50},
                                    {-70, centreY + 50});
    GameObject* picture = UiBuild::Rect("Icon", row->transform(), {0, 0.5f}, {0, 0.5f}, {0, -36}, {72, 36});
    Art(*picture, icon)->SetRaycastTarget(false);
    GameObject* label =
        UiBuild::Rect("Label", row->transform(), {0, 0}, {1, 1}, {96, 0}, {-kSliderWidth - kValueWidth - 24, 0});
    // The name has one line's room, so a long translation must not wrap into a second.
    TermLabel(*label, term, 40, TextAnchor::MiddleLeft)->SetWrap(false);
    // Built before the value label, which needs the slider to read from.
    Engine::Slider* slider =
        BuildSlider(*row, Engine::Assets::Load<Game::Settings::FloatPreferenceParameter>(settingAsset));
    GameObject* value =
        UiBuild::Rect("Value", row->transform(), {1, 0}, {1, 1}, {-kSliderWidth - kValueWidth - 12, 0}, {-kSliderWidth - 16, 0});
    auto* shown = value->AddComponent<Game::SliderValueLabel>();
    shown->slider = slider;
    shown->label = UiBuild::Label(*value, "", 36, kInk, TextAnchor::MiddleRight, true);
    shown->label->SetRaycastTarget(false);
    shown->label->SetWrap(false);
    // Letting go of the effects slider plays a click at the new level, so the change is heard.
    if (std::string(settingAsset) == Game::Settings::kSfxVolumeAsset)
        slider->gameObject().AddComponent<Game::Audio::PointerReleaseAudioPlayer>();
}

}  // namespace

void BuildSettingsView(Engine::Transform& parent) {
    // The bottom edge lies 310 below the parent's centre, and the main menu puts its back button
    // from 330 down, so a taller panel would run into it.
    GameObject* panel = UiBuild::Rect("SettingsView", parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {-650, -310}, {650, 310});
    Art(*panel, "art/settings/settings_panel.svg", 48);

    GameObject* title = UiBuild::Rect("Title", panel->transform(), {0, 1}, {1, 1}, {40, -130}, {-40, -30});
    TermLabel(*title, "MENU_SETTINGS_TITLE", 64, TextAnchor::MiddleCenter);

    // Row centres are 130 apart, leaving 30 between rows; the first row's top, at 140, stays 40
    // below the title.
    BuildRow(*panel, "Music", 90, "art/settings/icon_music.svg", "MENU_SETTINGS_MUSIC",
             Game::Settings::kMusicVolumeAsset);
    BuildRow(*panel, "Effects", -40, "art/settings/icon_effects.svg", "MENU_SETTINGS_EFFECTS",
             Game::Settings::kSfxVolumeAsset);
    BuildRow(*panel, "Cursor Speed", -170, "art/settings/icon_cursor.svg", "MENU_SETTINGS_CURSOR_SPEED",
             Game::Settings::kCursorSpeedAsset);
}

}  // namespace App
