#pragma once
// Makes user-interface looks keyable by clips: "Graphic.color" and "Graphic.alpha" (the
// colour's alpha alone) of any graphic (images, texts), and "CanvasGroup.alpha". Call once
// before clips that key them are bound; calling again changes nothing.
namespace Engine {

void RegisterAnimatedUiProperties();

}  // namespace Engine
