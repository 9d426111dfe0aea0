#pragma once
// Builders of the window templates ("Modal Windows/<class name>") and of the four button
// looks ("Modal Windows/Buttons/Button_<type>"). Call once per world, at start-up.
namespace Game {

void RegisterModalWindowTemplates();

}  // namespace Game
