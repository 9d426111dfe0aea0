/*
 * Lets the plain popup bring the mentor along: SetMentor places the mentor and sets a flag, which
 * Show and Close check before the base class does its part.
 */
#include "core/modals/SimpleModalWindow.h"

namespace Game {

SimpleModalWindow& SimpleModalWindow::SetMentor() {
    if (auto* point = mentorPoint.Get(); point && ModalWindowCharacters::placeMentor)
        ModalWindowCharacters::placeMentor(*point);
    // Set even without a mentorPoint, so the show and hide hooks still run.
    setMentor = true;
    return *this;
}

SimpleModalWindow& SimpleModalWindow::Show() {
    if (setMentor) ModalWindowCharacters::Call(ModalWindowCharacters::showMentor);
    return ModalWindow::Show();
}

SimpleModalWindow& SimpleModalWindow::Close() {
    if (setMentor) ModalWindowCharacters::Call(ModalWindowCharacters::hideMentor);
    return ModalWindow::Close();
}

}  // namespace Game
