// The shared back end: PostgreSQL through libpqxx, a small pool of connections per instance (a
// connection serves one thread at a time). Instances keep no state of their own, so any number of
// them can serve behind a load balancer.
#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

#include "apps/stackfold-studio/SqlDatabase.h"

namespace Studio {

class PostgresDatabase final : public SqlDatabase {
public:
    PostgresDatabase(std::string address, size_t connections);
    ~PostgresDatabase() override;

    SqlDialect Dialect() const override { return SqlDialect::Postgres; }
    void Transaction(const std::function<void(SqlSession&)>& work) override;
    std::int64_t SizeBytes() override;

    struct Connection;  // one libpqxx connection

private:
    std::unique_ptr<Connection> Take();
    void Give(std::unique_ptr<Connection> connection);

    std::string address;
    std::mutex lock;
    std::condition_variable returned;
    std::vector<std::unique_ptr<Connection>> idle;
    size_t open = 0;
    size_t limit;
};

// `?` placeholders numbered as PostgreSQL writes them ($1, $2, ...), outside quoted texts.
std::string NumberPlaceholders(const std::string& sql);

}  // namespace Studio
