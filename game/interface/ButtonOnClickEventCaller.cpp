/*
 * Passes each click on as a game-wide event carrying this button's object.
 */
#include "interface/ButtonOnClickEventCaller.h"

#include "platform/core/GameObject.h"

namespace tw {

void ButtonOnClickEventCaller::OnClickMethods() { OnAnyButtonClick.Raise(&gameObject()); }

}  // namespace tw
