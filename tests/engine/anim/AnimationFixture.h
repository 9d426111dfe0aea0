#pragma once
// A world with a small character to animate: "Fairy" > "visuals" > "body", where body carries a
// Look (a tint, and a picture keyed as an object), stepped frame by frame with an exact delta.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/anim/AnimatedProperties.h"
#include "engine/anim/AnimationClip.h"
#include "engine/base/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"

namespace AnimTest {

using namespace Engine;

constexpr float kDt = 1.0f / 16.0f;  // exact in binary: clip times land on known frames

// Stands in for a renderer: a colour, and a picture that clips key by name.
struct Look : Component {
    Color tint{1, 1, 1, 1};
    std::shared_ptr<const std::string> picture;
};

// "TestLook.tint", "TestLook.alpha" and "TestLook.picture"; picture names "pic:<x>" lead to a
// picture holding "<x>", any other name leads nowhere.
inline void RegisterLookProperties() {
    AnimatedProperties::RegisterComponent<Look>(
        "TestLook.tint", AnimatedValueKind::Color, [](const Look& l) { return AnimatedValue::FromColor(l.tint); },
        [](Look& l, const AnimatedValue& v) { l.tint = v.AsColor(); });
    AnimatedProperties::RegisterComponent<Look>(
        "TestLook.alpha", AnimatedValueKind::Float, [](const Look& l) { return AnimatedValue::Float(l.tint.a); },
        [](Look& l, const AnimatedValue& v) { l.tint.a = v.AsFloat(); });
    AnimatedProperties::RegisterComponent<Look>(
        "TestLook.picture", AnimatedValueKind::Object,
        [](const Look& l) { return AnimatedValue::Of(std::const_pointer_cast<std::string>(l.picture)); },
        [](Look& l, const AnimatedValue& v) { l.picture = v.As<std::string>(); },
        [](AnimatedValue& v) {
            if (v.name.rfind("pic:", 0) != 0) return false;
            v = AnimatedValue::Of(std::make_shared<std::string>(v.name.substr(4)));
            return true;
        });
}

inline AnimatedValue F(float v) { return AnimatedValue::Float(v); }
inline AnimatedValue V(float x, float y, float z = 0) { return AnimatedValue::Vector({x, y, z}); }

// x of "visuals/body" from 0 to 1 over length seconds, linearly.
inline std::shared_ptr<AnimationClip> Slide(float length, bool loop = false) {
    auto clip = std::make_shared<AnimationClip>();
    clip->loop = loop;
    clip->AddTrack("visuals/body", "Transform.localPosition").keys = {Key(0, V(0, 0)), Key(length, V(1, 0))};
    return clip;
}

class AnimationFixture : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterLookProperties();
        root = GameObject::Create("Fairy");
        visuals = GameObject::Create("visuals", &root->transform());
        body = GameObject::Create("body", &visuals->transform());
        look = body->AddComponent<Look>();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(kDt);
    }
    float BodyX() const { return body->transform().localPosition().x; }

    World world;
    GameObject* root = nullptr;
    GameObject* visuals = nullptr;
    GameObject* body = nullptr;
    Look* look = nullptr;
};

}  // namespace AnimTest
