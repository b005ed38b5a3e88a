#pragma once

// What the accounting window tests share: a logged-in run with the accounting windows registered, a chart of
// accounts, and vouchers stored through the posting service as the editor stores them.
#include <gtest/gtest.h>

#include <QDate>
#include <QStringList>
#include <initializer_list>
#include <tuple>
#include <vector>

#include "accounting/accounting_forms.h"
#include "accounting/voucher_posting.h"
#include "report_form/report_form.h"
#include "testing/test_context.h"
#include "testing/test_database.h"
#include "testing/widget_helpers.h"
#include "text/source_text.h"

namespace zitra::accounting::test {

struct AccountingRun {
    zitra::testing::TestContext run;

    AccountingRun(std::initializer_list<const char*> accounts, const QDate& today) {
        zitra::testing::clearTables(
            {"hesapplani", "muhasebefis", "muhasebefisdetay", "cop", "isyeritanimi", "bolumtanimi"});
        run.logInAdministrator();
        run.session.SirketBilgileri.DONEM = 1;
        run.session.SirketBilgileri.DONEMKODU = 1;
        run.clock.setToday(today);
        registerAccountingForms(run.context.forms());
        for (const char* code : accounts)
            zitra::testing::testDatabase().exec(
                text::s("INSERT INTO hesapplani (SirKod, HesapKodu, HesapKoduB, DONEM, DONEMKODU, Aciklama1, "
                        "DOVIZTURU) VALUES (?, ?, ?, 1, 1, ?, 'TL')"),
                {company(), text::s(code), text::s(code), text::s("HESAP ") + text::s(code)});
    }

    static QString company() { return QString::fromLatin1(zitra::testing::kCompany); }

    // A voucher of `kind` with lines of (account, debit, credit); each line's currency amounts equal its
    // amounts and its description is "SATIR " and the account.
    struct Voucher {
        int kind = 40;
        QDate date;
        std::vector<std::tuple<const char*, double, double>> lines;
        const char* currency = "TL";
        double workplace = 1;
        double userCode = 0;
        const char* description = "";
    };
    static void store(const Voucher& v) {
        VoucherSave save;
        save.header.key = {company(), v.kind,
                           nextVoucherNumber(zitra::testing::testDatabase(), {company(), v.kind}), 1, 1};
        save.header.date = v.date;
        save.header.currency = text::s(v.currency);
        save.header.workplace = v.workplace;
        save.header.userCode = v.userCode;
        save.header.description = text::s(v.description);
        for (const auto& [code, debit, credit] : v.lines) {
            VoucherLine l;
            l.account = text::s(code);
            l.debit = l.debitCurrency = debit;
            l.credit = l.creditCurrency = credit;
            l.workplace = v.workplace;
            l.description = text::s("SATIR ") + text::s(code);
            save.lines.push_back(l);
        }
        ASSERT_TRUE(saveVoucher(zitra::testing::testDatabase(), save).saved);
    }

    report_form::ReportForm* report(const char* className) {
        return dynamic_cast<report_form::ReportForm*>(
            zitra::testing::showRegistered(run.context, QString::fromLatin1(className)));
    }

    // The messages shown since the last call.
    QStringList messages() {
        QStringList texts = run.prompter.messageTexts();
        run.prompter.clearRecorded();
        return texts;
    }
};

}  // namespace zitra::accounting::test
