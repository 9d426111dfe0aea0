// The value shown beside a settings slider.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/widgets/SliderValueLabel.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace {

// Checks the label text in two ways: the static format is fed normalized values directly, then a
// live slider is moved and the label is read after a frame. The format limits its input to the
// range from 0 to 1 and rounds to whole percents, so 0.704 gives 70% and 0.706 gives 71%.
TEST(SliderValueLabelTest, ShowsWholePercentsOfTheRange) {
    struct Case {
        float normalized;
        const char* shown;
    };
    // Comparisons with NaN are false, so a plain range limit can let it through. It has to come
    // out as 0%.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (const Case& c : {Case{0, "0%"}, Case{0.704f, "70%"}, Case{0.706f, "71%"}, Case{1, "100%"}, Case{-0.5f, "0%"},
                          Case{2, "100%"}, Case{nan, "0%"}})
        EXPECT_EQ(Game::SliderValueLabel::Format(c.normalized), c.shown) << c.normalized;
}

// However the slider moves, even without a notice (a saved setting read back into it), the
// label follows within the frame.
TEST(SliderValueLabelTest, FollowsTheSliderHoweverItMoves) {
    Engine::World world;
    Engine::GameObject::Create("Canvas")->AddComponent<Engine::Canvas>();
    Engine::GameObject* go = Engine::GameObject::Create("Slider");
    go->AddComponent<Engine::RectTransform>();
    auto* slider = go->AddComponent<Engine::Slider>();
    slider->minValue = 0;
    // The range of 2 separates the raw value from its share: 0.5 / 2 is 25% and 1.5 / 2 is 75%.
    slider->maxValue = 2;
    slider->SetValueWithoutNotify(0.5f);
    auto* text = Engine::GameObject::Create("Value")->AddComponent<Engine::Text>();
    auto* shown = go->AddComponent<Game::SliderValueLabel>();
    shown->slider = slider;
    shown->label = text;
    world.Step(0.016f);
    EXPECT_EQ(text->text(), "25%");
    slider->SetValue(1.5f);
    world.Step(0.016f);
    EXPECT_EQ(text->text(), "75%");
    // No change notice is sent here, so a label that relied on one would still read 75%.
    slider->SetValueWithoutNotify(2);
    world.Step(0.016f);
    EXPECT_EQ(text->text(), "100%");
}

}  // namespace
