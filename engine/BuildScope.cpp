/*
 * Ties the store's open and close calls to a C++ scope.
 */
#include "engine/BuildScope.h"

#include "engine/ObjectStore.h"

namespace engine {

BuildScope::BuildScope() { ObjectStore::OpenBuild(); }
BuildScope::~BuildScope() { ObjectStore::CloseBuild(); }

}  // namespace engine
