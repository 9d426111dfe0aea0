/*
 * Takes the rating when OK is clicked, closes the window and then hands the rounded number to a
 * callback that runs at most once each time it is set.
 */
#include "core/modals/RatingModalWindow.h"

#include <cmath>

namespace Game {

RatingModalWindow& RatingModalWindow::SetSubmitCallback(std::function<void(int)> callback) {
    onSubmit = std::move(callback);
    return *this;
}

int RatingModalWindow::RoundRating(float value) {
    if (!std::isfinite(value)) return 0;
    const float whole = std::floor(value);
    const float rest = value - whole;
    int result = static_cast<int>(whole);
    // A rest of exactly 0.5 goes up only from an odd whole: 3.5 goes to 4, while -1.5 floors to -2
    // and stays there.
    if (rest > 0.5f || (rest == 0.5f && result % 2 != 0)) ++result;
    return result;
}

void RatingModalWindow::SubmitInput() {
    const float value = ratingInput ? ratingInput->Value() : 0.0f;
    // Moved out before Close so that a second click finds no callback to run.
    auto submit = std::move(onSubmit);
    onSubmit = {};
    Close();
    if (submit) submit(RoundRating(value));
}

void RatingModalWindow::Awake() {
    ModalWindow::Awake();
    Engine::Ref<RatingModalWindow> self(this);
    if (auto* b = okButton.Get())
        b->onClick.Subscribe(*this, [self] {
            if (auto* w = self.Get()) w->UI_InputFieldOKButton();
        });
}

}  // namespace Game
