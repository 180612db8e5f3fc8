#pragma once
#include <ostream>

namespace qel {

// Loads every data asset under "Data/Entities" of the resource root and writes one line
// per problem, naming its file: a file that is not JSON, an unknown asset or record type,
// an unknown field, an empty entry, a duplicate entity id, a second record of one type in
// an entity, a second manager record of one type. Answers the number of problems.
int CheckAssets(std::ostream& out);

}  // namespace qel
