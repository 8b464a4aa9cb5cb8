#include "programmes/menu-state.h"

namespace programmes {

MenuState menu;

}  // namespace programmes
