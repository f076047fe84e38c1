// Choosing the back end from the address the studio was given.
#include "apps/stackfold-studio/SqlDatabase.h"

#include "apps/stackfold-studio/PostgresDatabase.h"
#include "apps/stackfold-studio/SqliteDatabase.h"

namespace Studio {

std::unique_ptr<SqlDatabase> OpenDatabase(const std::string& where, size_t connections) {
    if (where.rfind("postgresql://", 0) == 0 || where.rfind("postgres://", 0) == 0)
        return std::make_unique<PostgresDatabase>(where, connections);
    return std::make_unique<SqliteDatabase>(where);
}

}  // namespace Studio
