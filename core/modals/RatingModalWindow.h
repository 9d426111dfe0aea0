#pragma once
// A star-rating prompt: OK closes it, then hands the rating on as a whole number (halves go
// to the even neighbour).
#include <functional>

#include "core/modals/ModalWindow.h"
#include "core/widgets/RatingInput.h"

namespace Game {

class RatingModalWindow : public ModalWindow<RatingModalWindow> {
public:
    static constexpr const char* kTypeName = "RatingModalWindow";

    Engine::Ref<RatingInput> ratingInput;
    std::function<void(int)> onSubmit;
    Engine::Ref<Engine::Button> okButton;

    RatingModalWindow& SetSubmitCallback(std::function<void(int)> callback);
    void UI_InputFieldOKButton() { SubmitInput(); }
    void SubmitInput();
    // Nearest whole number, halves to even: 2.5 gives 2, 3.5 gives 4.
    static int RoundRating(float value);

    void Awake() override;
};

}  // namespace Game
