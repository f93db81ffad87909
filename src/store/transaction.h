#pragma once

namespace diads::store {

class Database;

// Commits or rolls back by scope: every change that spans several records or
// tables takes one, so a crash or an exception leaves the old state or the new,
// never a mixture. Nested guards become savepoints of the outer transaction.
class Transaction
{
public:
    explicit Transaction(Database &db);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    void commit();

private:
    Database &m_db;
    int m_level;
    bool m_done = false;
};

} // namespace diads::store
