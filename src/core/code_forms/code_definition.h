#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace zitra::code_forms {

// A column of a grid or pick list: the table column (or an alias of `extraSelect`) and its caption.
struct GridColumn {
    QString column{};
    QString caption{};
    QString mask{};  // display mask of a number column ("###,##0.#0"); empty: as a code
};

// Which field the user fills first. Name first: the code is taken from the highest one, or typed.
// Code first: the typed code is looked up and, when found, that row is edited.
enum class EntryStyle { NameFirst, CodeFirst };

enum class CodeRule {
    NextOrTyped,   // below 1: highest of the company's rows in the table + 1; 1 or more: used as typed
    Typed,         // must be typed
    TypedNonZero,  // must be typed and may not be 0
    Next,          // never typed: the field shows the chosen row's code; a new row takes the highest + 1
    ByDatabase,    // never typed: the field shows the chosen row's code; the database numbers a new row
};

enum class NameCase {
    TurkishUpper,       // upper-cased while typed, by Turkish rules
    AsciiUpperOnLeave,  // only a-z are upper-cased, when the field is left
    AsTyped,            // stored as typed
};

// A box choosing the parent row of the edited one (main group of a sub group...). Its code and name are
// copied into the edited row at save.
struct ParentBox {
    QString objectName{};
    QString label{};
    QString sourceTable{};   // rows offered: the company's rows of this table (KODU, ADI)
    QString sourceOrder{};   // ORDER BY column of the source; empty: as the database returns them
    QString filterColumn{};  // column of the source matched with the previous box's code; empty: none
    QString codeColumn{};    // where the edited table keeps the parent's code...
    QString nameColumn{};    // ...and its name
    QString missingMessage{};
};

// A number typed below the name (a region's prices...), stored in its own column of the row.
struct AmountField {
    QString column{};
    QString label{};
};

// Who the user column names: the user's code or the user's name.
enum class UserStamp { Code, Name };

// Rows of another table that refer to a code; a code still referred to cannot be deleted.
struct UsageCheck {
    QString table{};
    QStringList columns{};     // any of them holding the code counts
    QString fixedCondition{};  // written by the code itself, e.g. "`FISTUR` = 20"; empty: none
    QString place{};           // how the message names it: "stok kartları"
};

struct CodeMessages {
    QString emptyName{};
    QString emptyCode{};
    QString emptyCodeOnSave{};  // the save's own words for an empty code; empty: emptyCode
    QString zeroCode{};
    QString noDeleteRight = QStringLiteral("Kayıt Silme Yetkiniz Yok");
    QString closeQuestion{};  // asked before the window closes; empty: none
    QString codeTaken =
        QStringLiteral("%1 kodu başka bir kullanıcı tarafından kaydedilmiş; liste yenilendi.");
};

// Everything particular to one code-and-name definition window.
struct CodeDefinition {
    QString className{};
    QString caption{};
    QString header{};  // a title line above the fields; empty: none
    QString table{};
    // The window keeps the table's rows whatever their company code and gives a new row none (the column's
    // default): a table another program keeps per company and this one shares among them.
    bool everyCompany = false;
    QString codeColumn = QStringLiteral("KODU");
    QString nameColumn = QStringLiteral("ADI");
    QString userColumn = QStringLiteral("USER");  // where the user's code is written; empty: nowhere
    UserStamp userStamp = UserStamp::Code;
    QString codeLabel{};  // empty: one label ("nameLabel") for the code and the name on one line
    QString nameLabel{};
    QList<GridColumn> gridColumns{};
    QString extraSelect{};  // further select-list items for grid columns, written by the code, alias t
    QString openOrder{};    // ORDER BY column when the window opens; empty: as the database returns them
    QString savedOrder{};   // ORDER BY column after a save or delete; empty: openOrder
    QList<ParentBox> parents{};
    QList<AmountField> amounts{};
    EntryStyle entry = EntryStyle::NameFirst;
    CodeRule codeRule = CodeRule::NextOrTyped;
    NameCase nameCase = NameCase::TurkishUpper;
    bool clearNameWhenCodeNotFound = false;
    bool offerUndo = false;  // a "Geri Al" button and F4 beside the others
    // "Geri Al" (F4) listed in the menu but not available (with offerUndo, only its button runs it)
    bool undoListedDisabled = false;
    // Closing with a code and a name on screen asks the shared "Tfrmdialog": save, delete or just close.
    bool closeChoiceWhenFilled = false;
    QString deleteCaption = QStringLiteral("Sil");
    CodeMessages messages;
    QStringList deleteRoles{};  // role letters allowed to delete; empty: everyone
    QList<UsageCheck> usages{};
    QString exportName{};     // default file name of "Excele Aktar"; empty: no export
    QString lookupDataset{};  // the data module's lookup reopened after a change; empty: none
};

}  // namespace zitra::code_forms
