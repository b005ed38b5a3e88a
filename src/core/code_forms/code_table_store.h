#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>
#include <stdexcept>
#include <vector>

#include "code_forms/code_definition.h"
#include "code_forms/company_table.h"
#include "db/database.h"

namespace zitra::code_forms {

struct ParentChoice {
    double code = 0;
    QString name;
};

// What the window holds when the user saves: the fields as typed and the row taken for change.
struct CodeEntry {
    std::optional<double> takenCode;  // the row found or clicked (code-first windows)
    QString code;                     // the code field's text
    QString name;
    QList<std::optional<ParentChoice>> parents;  // one per parent box; nothing when the box is empty
    bool lookedUpAsNew = false;  // the typed code was looked up and not found: the save must insert
    QVariantMap amounts{};       // column -> number typed (0 when the field is empty)
    // The row taken for change as the window loaded it (found or clicked): it is written back, or deleted,
    // only while the stored row still holds it; nothing for a new row.
    std::optional<QVariantMap> loaded{};
};

enum class EntryField { Code, Name, Parent };

struct EntryProblem {
    QString message;
    EntryField field = EntryField::Name;
    int parentIndex = -1;
    bool clearFields = false;  // the code and name fields are emptied as well
};

// Thrown by remove() when other rows still refer to the code; nothing was deleted.
class CodeInUse : public std::runtime_error {
  public:
    explicit CodeInUse(QStringList places);
    const QStringList& places() const { return places_; }

  private:
    QStringList places_;
};

// Thrown by save() when a code looked up as new was saved meanwhile by another user; nothing was written.
class CodeTaken : public std::runtime_error {
  public:
    CodeTaken() : std::runtime_error("code taken meanwhile") {}
};

// The message naming where a code is still used.
QString inUseMessage(const QStringList& places);

// The rules of one code-and-name table, as its declaration states them, for one company and user.
class CodeTableStore {
  public:
    CodeTableStore(db::Database& db, const CodeDefinition& definition, const QString& company,
                   const QString& userCode, const QString& userName = {});

    std::vector<QVariantMap> rows(const QString& order) const;
    std::optional<QVariantMap> find(double code) const;
    // The rows a parent box offers; a box after the first needs the previous box's code.
    std::vector<QVariantMap> parentChoices(int box, std::optional<double> previousCode) const;

    // The first rule the entry breaks, in the order the window checks them.
    std::optional<EntryProblem> check(const CodeEntry& entry) const;
    // Writes the entry in one transaction and returns the code it was saved under. The row the entry loaded
    // is written only while it is unchanged: changed or deleted by another window meanwhile, db::StaleWindow
    // is thrown and nothing is written. A save whose commit goes unanswered is remembered: the row as it
    // left it counts as loaded for the next save, which so stores the entry once.
    double save(const CodeEntry& entry);
    // The last save found the row this window's save whose commit went unanswered wrote, and wrote over it.
    bool ownSaveStood() const { return ownSaveStood_; }
    // Whether the save whose commit went unanswered landed (the window closes after it); forgets it.
    bool unansweredSaveStands();
    // Where rows still refer to the code (the declaration's usage checks); empty when nowhere.
    QStringList usedIn(double code) const;
    // Deletes the company's row with the code in one transaction; throws CodeInUse when it is still used,
    // db::StaleWindow when another window changed the row since the window `loaded` it.
    void remove(double code, const std::optional<QVariantMap>& loaded = std::nullopt);

  private:
    QVariantMap values(const CodeEntry& entry) const;
    // The columns the window shows of a row: those a save compares with the stored row.
    QStringList shownColumns() const;

    db::Database& db_;
    const CodeDefinition& definition_;
    QString company_;
    QString userCode_;
    QString userName_;
    CompanyTable table_;
    // The row as the last save left it when its commit went unanswered (its shown columns).
    std::optional<QVariantMap> unanswered_;
    bool ownSaveStood_ = false;
};

}  // namespace zitra::code_forms
