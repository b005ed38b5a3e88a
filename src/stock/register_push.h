#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <vector>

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

// Updates the register's rows of the key (trimmed) with the name and price of a changed card; never inserts.
// False when the register holds no row of the key.
bool updateRegisterPrice(QSqlDatabase& registerDb, const QString& key, const QString& name, double price);

struct ChangedPricesPush {
    int updated = 0;  // keys whose register rows got the price
    int unknown = 0;  // keys the register does not hold
    bool unreachable = false;
};

// Sends the listed cards' price (`priceColumn`: SFIYAT1TEMP, SFIYAT2TEMP or SFIYAT3TEMP) to the register
// under each of their keys (`KODU`, `BARKODU1`-`BARKODU4`) when the settings name the register. A register
// that cannot be reached is told once and the push stops; otherwise it ends by telling how much was sent.
ChangedPricesPush pushChangedPrices(session::FormContext& ctx, const std::vector<QVariantMap>& cards,
                                    const QString& priceColumn,
                                    const QString& driver = QString::fromLatin1(kRegisterDriver));

}  // namespace zitra::stock
