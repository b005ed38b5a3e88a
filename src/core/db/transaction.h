#pragma once

#include "db/database.h"

namespace zitra::db {

// All of a document's writes land together or not at all: commit() at the end, and any exit before it rolls
// back. Guards nest: only the outermost talks to the server, and an inner guard left without commit() dooms
// the whole transaction, so a failed step can never be committed by its caller.
class Transaction {
  public:
    explicit Transaction(Database& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit();

  private:
    Database& db_;
    bool done_ = false;
};

}  // namespace zitra::db
