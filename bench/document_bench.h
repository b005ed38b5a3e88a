#pragma once

#include <string>

// The documents program's database: 100,000 cards (a few hundred in the smoke run) and 1,000,000 stored lines
// with their documents, a customer (120) and a producer (200).
namespace zitra::bench {

int cardCount();
// "50 lines; 100,000 cards, 1,000,000 stored lines": a document's size among the seeded ones.
std::string amongStored(int lines);
void seedDocumentDatabase();

// The orchard intake slip's save and its floor.
void registerIntakeSlipSave();

}  // namespace zitra::bench
