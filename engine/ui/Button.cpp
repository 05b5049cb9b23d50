/*
 * Raises the click event of a button while it is interactable.
 */
#include "engine/ui/Button.h"

namespace eng {

void Button::Press() {
    if (IsInteractable()) onClick.Invoke();
}

}  // namespace eng
