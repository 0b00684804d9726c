// Stands in for the constraint engine's name generator field (the engine
// comes with the constraints): until the engine exists no engine has a
// generator, so purged objects give their names back to nobody.
#include "geometry/objects/application_services.h"

NameGenerator* EngineNameGenerator(constraint_engine* /*engine*/) { return nullptr; }
