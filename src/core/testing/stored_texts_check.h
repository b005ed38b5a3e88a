#pragma once

#include <QString>
#include <QStringList>
#include <map>
#include <string>

namespace zitra::db {
class Database;
}

namespace zitra::testing {

// Whether a stored text is a text a field showed, whole: what the hostile-input walk types into text fields
// and cells, what each field and cell showed of it, and the check over what the saves wrote.
//
// The walk's texts carry markers a seed never holds: the long text begins with "ZQX", the quote holds "O'N",
// the SQL fragment begins with "x'; ". A stored text is one of the walk's when it holds a marker. At each
// place a marker begins, its typed part is the longest run that a shown or a typed text begins with there; it
// must be, spaces at its ends and case aside (a field may take capitals as they are typed), one text a field
// or a cell showed. The program's own words may stand before and after it (a description composed as
// "Fatura No: <typed>"): they continue no typed text. A typed part that is a prefix of a longer shown text
// was cut on the way; one longer than any field showed holds what no field let the user see. Both fail,
// naming the table and column, the stored text's length and the windows that showed the text. The one writer
// whose rules cut a typed text, the account and bank ledgers' (descriptions and names cut to the ledger's
// columns), may hold a shown text's first part. Generated columns (search keys folded from a name) are the
// server's own copies and are not read.

// The walk's texts for text fields and cells: a long text longer than any column, a quote, an SQL fragment.
const QStringList& walkTexts();

// What fields and cells showed after the walk gave them a text, by the window that showed it.
class ShownTexts {
  public:
    // Keeps what a field or cell shows, from each of the walk's markers on; a text without one is not kept.
    void add(const QString& window, const QString& shown);
    // What is wrong with a stored text: nothing (an empty text) when it holds every typed part whole.
    struct Fault {
        QString text;
        bool cut = false;  // a shown text's first part
    };
    Fault fault(const QString& stored) const;
    bool empty() const { return windows_.empty(); }

  private:
    // The normalised text (capitals, ends trimmed) and the windows that showed it.
    std::map<QString, QStringList> windows_;
};

// Every text column of the database that holds one of the walk's texts holds one a field showed, whole.
void expectStoredTextsShown(db::Database& db, const ShownTexts& shown);

// The same for the values of an INI file a program saved: `where` names the file in the failures.
void expectFileTextsShown(const QString& path, const ShownTexts& shown);

}  // namespace zitra::testing
