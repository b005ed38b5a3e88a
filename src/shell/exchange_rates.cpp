/*
 * Answers which rate a currency has on a day, and words the messages for when there is none.
 * ExchangeRates::find decides between the fixed 1 and the stored rate; rate builds on it, tells
 * the user what is missing, opens the entry window and looks once more. The object holds
 * references to the database and the prompter, so both must outlive it.
 */
#include "shell/exchange_rates.h"

#include "format/date_text.h"
#include "session/form_context.h"
#include "shell/exchange_rate_form.h"
#include "shell/exchange_rate_store.h"

namespace zitra::shell {

QString missingRateText(const QString& currency, MissingRateWording wording) {
    if (wording == MissingRateWording::StockCard)
        return currency +
               QStringLiteral(
                   " İçin Döviz Kuru Girilmemiş Lütfen  Kur Girişi  Bölümünden  Kur Girişi  Yapınız");
    return currency +
           QStringLiteral(" Döviz Kuru Girilmemiş. Lütfen Kur Girişi Bölümünden Kur Girişi Yapınız");
}

QString noRateRefusalText(const QString& currency, const QDate& date) {
    return QStringLiteral("%1 Tarihi İçin %2 Döviz Kuru Olmadığından Bu Döviz Cinsi Kullanılamaz")
        .arg(format::formatDate(date), currency);
}

void refuseForeignCurrency(session::Prompter& prompter, const QString& currency, const QDate& date) {
    prompter.warning(noRateRefusalText(currency, date));
}

ExchangeRates::ExchangeRates(db::Database& db, QString company, QString localCurrency,
                             session::Prompter& prompter, EntryOpener openEntry)
    : db_(db),
      company_(std::move(company)),
      localCurrency_(std::move(localCurrency)),
      prompter_(prompter),
      openEntry_(std::move(openEntry)) {}

// The opener keeps a reference to `ctx`, so the context must live as long as this object.
// ctx.database() is dereferenced at once and must not be null.
ExchangeRates::ExchangeRates(session::FormContext& ctx)
    : ExchangeRates(*ctx.database(), ctx.sirketBilgileri().SIRKOD, ctx.sirketBilgileri().PARA, ctx.prompter(),
                    [&ctx] { showExchangeRateEntryModal(ctx); }) {}

bool ExchangeRates::isLocal(const QString& currency) const {
    return currency.isEmpty() || currency == localCurrency_;
}

std::optional<double> ExchangeRates::find(const QDate& date, const QString& currency) const {
    // An empty name is 1 in every case. The local currency by name is 1 only until
    // lookUpLocalToo() is called; after that it needs a stored rate like a foreign one and can
    // come back empty.
    if (isLocal(currency) && !(localLookedUp_ && !currency.isEmpty()))
        return 1.0;
    return findRate(db_, company_, date, currency);
}

std::optional<double> ExchangeRates::rate(const QDate& date, const QString& currency,
                                          MissingRateWording wording) const {
    if (const auto found = find(date, currency))
        return found;
    // The entry window could never store this name, so showing it would only trap the user in a loop of
    // refusals.
    if (currency.size() > kRateCurrencyWidth) {
        prompter_.warning(refusalText(RateRefusal::CurrencyTooLong));
        return std::nullopt;
    }
    prompter_.information(missingRateText(currency, wording));
    if (openEntry_)
        openEntry_();
    // The entry window reports nothing back, so the table is asked again. Without an opener this
    // merely repeats the first lookup.
    return find(date, currency);
}

}  // namespace zitra::shell
