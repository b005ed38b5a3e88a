#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QVariant>

namespace zitra::session {
class FormContext;
}

namespace zitra::stock {

// What the cash register's back office learns of a card whose sale price 1 changed.
struct RegisterItem {
    QString code;
    QString name;
    QString vatRate;   // as the rate field shows it: "", "0", "1", "8", "18"...
    QString unit;      // main unit
    double price = 0;  // sale price 1 with VAT
};

// The register's VAT group for a rate text, and its unit type for a main unit; null when the register has
// none for it (the column is then left as it is).
QVariant registerVatGroup(const QString& vatRate);
QVariant registerUnitType(const QString& unit);

enum class PushOutcome { Sent, NothingToSend, MissingUnit };

// Finds the register's rows by PLU (the code, trimmed) and updates the first or inserts one. The register's
// table has no key we may rely on. Throws db::DbError with the driver's text when a statement fails.
PushOutcome writeRegisterPrice(QSqlDatabase& registerDb, const RegisterItem& item);

inline constexpr const char* kRegisterKind = "BEKO500TR";
inline constexpr const char* kRegisterDriver = "QODBC";

// After a card's save has committed: sends the price when the settings file names the register
// (`KASASTOK` "BEKO500TR"), over the connection text of `sqlserver`. An unreachable register or a failing
// write is told to the user; the saved card stays saved. `driver` is the Qt Sql driver of the link.
void pushPriceToRegister(session::FormContext& ctx, const RegisterItem& item,
                         const QString& driver = QString::fromLatin1(kRegisterDriver));

}  // namespace zitra::stock
