// Every card and definition window of the accounts, saved unchanged over a stored record, leaves the row
// byte for byte as it was. A new window of the folder adds its case here.
#include <gtest/gtest.h>

#include "accounts/account_definitions.h"
#include "accounts_test_support.h"
#include "testing/unchanged_save.h"

namespace zitra::accounts::test {
namespace {

using zitra::testing::UnchangedSave;

class UnchangedSaveTest : public AccountsTest, public ::testing::WithParamInterface<const char*> {
  protected:
    // Two of everything a choice of the account card offers, so each can stand on a later item.
    void seedChoices() {
        addType(1, QStringLiteral("MÜŞTERİ"));
        addType(2, QStringLiteral("PERSONEL"));
        for (double group : {1, 2, 3}) addGroup(group, QStringLiteral("GRUP %1").arg(group));
        const std::pair<double, const char*> currencies[] = {{1, "TL"}, {2, "EUR"}, {3, "USD"}};
        for (const auto& [code, currency] : currencies)
            exec(QStringLiteral("INSERT INTO doviztur (SIRKOD, KODU, ADI) VALUES (?, ?, ?)"),
                 {company(), code, QString::fromLatin1(currency)});
        for (double code : {1, 2}) {
            exec(QStringLiteral("INSERT INTO satici (SIRKOD, KODU, ADI) VALUES (?, ?, ?)"),
                 {company(), code, QStringLiteral("TEMSİLCİ %1").arg(code)});
            exec(QStringLiteral("INSERT INTO yerlesim (SIRKOD, KODU, ADI) VALUES (?, ?, ?)"),
                 {company(), code, QStringLiteral("BÖLGE %1").arg(code)});
        }
        // Head offices are the other active accounts.
        addAccount(1, QStringLiteral("MERKEZ BİR"));
        addAccount(2, QStringLiteral("MERKEZ İKİ"));
        openLookups();
    }

    UnchangedSave accountCard() {
        seedChoices();
        UnchangedSave save;
        save.name = "Tfirmaf";
        save.table = QStringLiteral("firma");
        save.key = {{QStringLiteral("SIRKOD"), company()}, {QStringLiteral("FIRKOD"), 5.0}};
        // The three the card once rewrote unseen, and what the save derives from what the card shows.
        save.row = {{QStringLiteral("DURUMU"), QStringLiteral("Pasif")},
                    {QStringLiteral("DOVIZCINSI"), QStringLiteral("USD")},
                    {QStringLiteral("EFATURAM_KULLANICISIMI"), QStringLiteral("EVET")},
                    {QStringLiteral("HESAPTURU"), 2.0},
                    {QStringLiteral("HESAPTURADI"), QStringLiteral("PERSONEL")},
                    {QStringLiteral("DOSYALAR"), QStringLiteral("SOZLESME.PDF/KIMLIK.JPG")},
                    // The route list keeps a stored route it does not offer as an item of its own.
                    {QStringLiteral("SATICIDOLASIMPLANI"), QStringLiteral("ROTA 2")}};
        save.open = [this] { return run.context.forms().open(QStringLiteral("Tfirmaf"), {}); };
        save.load = [](QWidget* window) {
            auto* code = widget<QLineEdit>(window, QStringLiteral("Edit1"));
            typeText(code, QStringLiteral("5"));
            pressKey(code, Qt::Key_Return);
        };
        save.save = [](QWidget* window) { zitra::testing::click(window, QStringLiteral("Kaydet")); };
        return save;
    }

    UnchangedSave caseNamed(const QString& name) {
        if (name == QLatin1String("Tfirmaf"))
            return accountCard();
        return zitra::testing::codeDefinitionCase(run, accountDefinitionWindows().definitions, name);
    }
};

TEST_P(UnchangedSaveTest, savingTheStoredRecordUnchangedLeavesItsRowAsItWas) {
    zitra::testing::expectUnchangedSaveKeepsRow(run, caseNamed(QString::fromLatin1(GetParam())));
}

const char* const kWindows[] = {"Tfirmaf", "Tcarihesaturutanimi", "Tfirmagrup", "Tticarigrup", "Tstctnm"};

INSTANTIATE_TEST_SUITE_P(AccountWindows, UnchangedSaveTest, ::testing::ValuesIn(kWindows),
                         [](const auto& info) { return std::string(info.param); });

// The account card writes its whole row: a second window on the same account may not write over the first.
class StaleCardTest : public UnchangedSaveTest {};

TEST_P(StaleCardTest, aSecondWindowsSaveAndDeleteAreRefusedOnceTheFirstSaved) {
    zitra::testing::expectSecondWindowRefused(run, caseNamed(QString::fromLatin1(GetParam())));
}

INSTANTIATE_TEST_SUITE_P(AccountCards, StaleCardTest, ::testing::Values("Tfirmaf"),
                         [](const auto& info) { return std::string(info.param); });

TEST(UnchangedSaveCases, coverEveryDefinitionWindow) {
    zitra::testing::expectEveryDefinitionCovered(accountDefinitionWindows().definitions,
                                                 QStringList(std::begin(kWindows), std::end(kWindows)));
}

}  // namespace
}  // namespace zitra::accounts::test
