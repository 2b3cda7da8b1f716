/*
 * Puts the i18n component registration behind one call, which forwards to TextI18N.
 */
#include "framework/i18n/ComponentTypes.h"

#include "framework/i18n/TextI18N.h"

namespace Velmora {

void RegisterI18NComponentTypes() { TextI18N::RegisterComponentType(); }

}  // namespace Velmora
