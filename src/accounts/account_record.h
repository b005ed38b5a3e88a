#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace zitra::accounts {

using AccountRecord = QVariantMap;

// The columns the account card shows or derives, and so the only ones its save writes. Totals, risk figures
// and the other carried attributes are posted by documents meanwhile and are never written back.
const QStringList& cardColumns();
// Of those, the ones holding numbers (an empty one is stored as 0) and dates (an empty one as null).
bool isNumberColumn(const QString& column);
bool isDateColumn(const QString& column);

// The record a new account starts from: active, in the company's currency, not an e-invoice user.
AccountRecord newAccountRecord(const QString& companyCurrency);

// Only a to z are raised; the letters of the Turkish alphabet stay as typed ("şirket" -> "şIRKET").
QString raiseLatinLetters(const QString& text);

// The text typed in a code field as the number it names; text that is not a number counts as 0.
double accountCodeNumber(const QString& text);
// A code as its field shows it: 12, not 12,0.
QString codeText(double code);

}  // namespace zitra::accounts
