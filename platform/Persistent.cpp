/*
 * Assignment is double dispatch: Assign hands this object to the source's AssignTo, and the base
 * AssignTo always raises EConvertError naming both classes.
 */
#include "platform/Persistent.h"

#include <string>

#include "platform/Exceptions.h"
#include "platform/Format.h"
#include "platform/PlatformTexts.h"

namespace pixmoor {

void TPersistent::Assign(const TPersistent& source) {
    source.AssignTo(*this);
}

void TPersistent::AssignTo(TPersistent& target) const {
    throw EConvertError(
        Format(texts::AssignError, std::string(ClassName()), std::string(target.ClassName())));
}

}  // namespace pixmoor
