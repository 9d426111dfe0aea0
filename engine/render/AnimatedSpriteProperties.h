#pragma once
// Makes the sprite renderer's looks keyable by clips: "SpriteRenderer.sprite" (keys name a
// sprite file below the content folder, or hold the sprite itself), "SpriteRenderer.color"
// and "SpriteRenderer.alpha" (the colour's alpha alone). Call once before clips that key them
// are bound; calling again changes nothing.
namespace Engine {

void RegisterAnimatedSpriteProperties();

}  // namespace Engine
