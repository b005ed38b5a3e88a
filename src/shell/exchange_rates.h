#pragma once

#include <QDate>
#include <QString>
#include <functional>
#include <optional>

#include "db/database.h"
#include "session/prompter.h"

namespace zitra::session {
class FormContext;
}

namespace zitra::shell {

// Which message a caller shows when a rate is missing: documents name the currency; the transport dispatch
// note, filling a line from a stock card, names the card's currency in its own words.
enum class MissingRateWording { Document, StockCard };

QString missingRateText(const QString& currency, MissingRateWording wording = MissingRateWording::Document);

// What a caller shows when it refuses a foreign currency because no rate exists for its date; every caller
// refuses with the same words.
QString noRateRefusalText(const QString& currency, const QDate& date);
void refuseForeignCurrency(session::Prompter& prompter, const QString& currency, const QDate& date);

// The rate every document, slip and voucher takes for its currency and date. The local currency is 1 without
// a lookup; any other is the company's stored rate of that day. When there is none the user is told and the
// rate entry is shown modally once; if a rate for the day and currency exists after it closes, that is the
// answer, otherwise there is no rate and the caller must refuse the currency (refuseForeignCurrency): a
// missing rate taken as 0 would give plainly wrong amounts, and asking until a rate exists would leave a user
// who closes the entry no way out.
class ExchangeRates {
  public:
    // Shows the rate entry modally and returns when it is closed.
    using EntryOpener = std::function<void()>;

    ExchangeRates(db::Database& db, QString company, QString localCurrency, session::Prompter& prompter,
                  EntryOpener openEntry);
    // The run's database, login company and local currency; the real entry window as the opener.
    explicit ExchangeRates(session::FormContext& ctx);

    // An empty currency name is the document's own money: documents that name no currency are local.
    bool isLocal(const QString& currency) const;

    // The local currency, named, is looked up like any other: for a document whose every currency, its own
    // money too, takes the day's stored rate.
    void lookUpLocalToo() { localLookedUp_ = true; }

    // The rate without asking anyone; nothing when none is stored.
    std::optional<double> find(const QDate& date, const QString& currency) const;

    // The rate, asking for it once when it is missing; nothing when the user entered none.
    std::optional<double> rate(const QDate& date, const QString& currency,
                               MissingRateWording wording = MissingRateWording::Document) const;

  private:
    db::Database& db_;
    QString company_;
    QString localCurrency_;
    session::Prompter& prompter_;
    EntryOpener openEntry_;
    bool localLookedUp_ = false;
};

}  // namespace zitra::shell
