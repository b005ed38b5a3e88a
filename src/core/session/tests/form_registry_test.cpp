/*
 * Checks how windows and pick lists are opened by class name. A test registers a factory under a
 * name, then opens or picks with an optional request; the registry asks the gate if one is set,
 * compares the request's type with the registered ones, and only then runs the factory. The
 * factories here count their calls or note what they were handed, so a refusal can be shown to
 * have come before any window was made. Opened windows belong to the caller, which is why the
 * tests delete them or hold them in smart pointers.
 */
#include "session/form_registry.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <memory>

#include "session/form_context.h"
#include "session/guarded_application.h"
#include "session/open_requests.h"
#include "session/picker_records.h"
#include "testing/test_context.h"
#include "ui/guarded.h"

namespace {

using namespace zitra::session;

TEST(FormRegistry, opensANewWindowWithItsOwnRequestEachTime) {
    zitra::testing::TestContext run;
    QList<double> seen;
    run.context.forms().registerForm<UGFatura_>("Tsatisfaturasi",
                                                [&](FormContext&, const UGFatura_* request) -> QWidget* {
                                                    EXPECT_NE(request, nullptr);
                                                    // The -1 marks a missing request, which a plain 0
                                                    // could not be told from, since 0 is the field's
                                                    // value in a fresh record.
                                                    seen << (request ? request->SourceFISTUR : -1);
                                                    return new QLabel;
                                                });
    UGFatura_ conversion;
    conversion.SourceFISTUR = 222;
    QWidget* first = run.context.forms().open("Tsatisfaturasi", conversion);
    QWidget* second = run.context.forms().open("Tsatisfaturasi", UGFatura_{});
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(seen, (QList<double>{222, 0}));  // the second caller's fresh request carries no earlier value
    // The registry tracks the newest window only. Once that one is deleted the answer is null, not
    // a dangling pointer and not the older window, which still exists at this point.
    EXPECT_EQ(run.context.forms().latest("Tsatisfaturasi"), second);
    delete second;
    EXPECT_EQ(run.context.forms().latest("Tsatisfaturasi"), nullptr);
    delete first;
}

TEST(FormRegistry, anUnregisteredClassOpensNothing) {
    zitra::testing::TestContext run;
    EXPECT_FALSE(run.context.forms().isRegistered("Tyok"));
    // An unknown name is no error: opening gives null and picking gives no row, and neither
    // throws.
    EXPECT_EQ(run.context.forms().open("Tyok"), nullptr);
    EXPECT_EQ(run.context.forms().pick("Tyok", {}), std::nullopt);
}

// A window the gate refuses is not made, by a new opening or by the one kept window alike, and the user is
// told the gate's message; the gate is asked for the class being opened.
TEST(FormRegistry, aWindowTheGateRefusesIsNotMadeAndTheUserIsTold) {
    zitra::testing::TestContext run;
    // One counter serves both classes, so zero after the refusals means that no factory ran at
    // all.
    int made = 0;
    for (const char* name : {"TALISFATURASI", "Tsatisfaturasi"})
        run.context.forms().registerForm(name, [&made](FormContext&) -> QWidget* {
            ++made;
            return new QLabel;
        });
    QStringList asked;
    // The gate's answer is the refusal text; nullopt lets the window open.
    run.context.forms().setOpenGate([&asked](const QString& className) -> std::optional<QString> {
        asked << className;
        if (className == QLatin1String("TALISFATURASI"))
            return QStringLiteral("Yetkiniz Yok");
        return std::nullopt;
    });
    EXPECT_EQ(run.context.forms().open("TALISFATURASI"), nullptr);
    EXPECT_EQ(run.context.forms().openKept("TALISFATURASI"), nullptr);
    EXPECT_EQ(made, 0);
    EXPECT_EQ(run.context.forms().latest("TALISFATURASI"), nullptr);
    // The message comes once per refused opening, so open and openKept together give two.
    EXPECT_EQ(run.prompter.messageTexts(), (QStringList{"Yetkiniz Yok", "Yetkiniz Yok"}));

    // Forgets the two refusals, so that the check for no messages below covers the allowed opening
    // alone.
    run.prompter.clearRecorded();
    std::unique_ptr<QWidget> allowed(run.context.forms().open("Tsatisfaturasi"));
    EXPECT_NE(allowed, nullptr);
    EXPECT_EQ(made, 1);
    EXPECT_TRUE(run.prompter.messageTexts().isEmpty());
    // The gate is asked again at every opening: its earlier answer for a class is not remembered.
    EXPECT_EQ(asked, (QStringList{"TALISFATURASI", "TALISFATURASI", "Tsatisfaturasi"}));

    // An empty function takes the gate away, and the class refused before now opens.
    run.context.forms().setOpenGate({});
    std::unique_ptr<QWidget> ungated(run.context.forms().open("TALISFATURASI"));
    EXPECT_NE(ungated, nullptr);
}

TEST(FormRegistry, aListsEditorsAreKeptInTheOrderDeclaredOnceEach) {
    zitra::testing::TestContext run;
    auto& forms = run.context.forms();
    forms.declareListEditor("Ttahsilatmakbuzlistesi", "TTahsilatGirisi");
    forms.declareListEditor("Tcarihesaplar", "TTahsilatGirisi");
    // Repeats the first declaration. It must neither add a second entry nor move the list behind
    // the one declared in between.
    forms.declareListEditor("Ttahsilatmakbuzlistesi", "TTahsilatGirisi");
    EXPECT_EQ(forms.listsOf("TTahsilatGirisi"), (QStringList{"Ttahsilatmakbuzlistesi", "Tcarihesaplar"}));
    // The lookup goes from editor to lists only; a list's own name finds nothing.
    EXPECT_EQ(forms.listsOf("Ttahsilatmakbuzlistesi"), QStringList());
}

TEST(FormRegistry, picksReturnTheChosenRow) {
    zitra::testing::TestContext run;
    // Registered without a record type, so the factory takes the context alone and the pick below
    // passes an empty request.
    run.context.forms().registerPicker("Tbirimlistesi", [](FormContext&) {
        return std::optional<QVariantMap>(QVariantMap{{"BIRIMI", "KG"}});
    });
    EXPECT_TRUE(run.context.forms().isRegistered("Tbirimlistesi"));
    EXPECT_EQ(run.context.forms().pick("Tbirimlistesi", {})->value("BIRIMI").toString(), "KG");
}

// What a registered class was handed: the record it read, or none.
struct Handed {
    // Needed beside the type, which is empty both when no window was made and when one was made
    // without a request.
    bool made = false;
    std::optional<double> type;
};

// A document editor handed a record of another type is a fault of its caller: the registry refuses it before
// the window is made, naming the class and both types, instead of opening a new document as if the menu had
// asked. The menu's empty request opens a new one.
TEST(FormRegistry, aRequestOfAnotherTypeIsRefusedAndAnEmptyOneOpensANewDocument) {
    zitra::testing::TestContext run;
    Handed handed;
    run.context.forms().registerForm<UGFatura_>(
        "Tsatisfaturasi", [&](FormContext&, const UGFatura_* request) {
            handed.made = true;
            handed.type = request ? std::optional<double>(request->FISTUR) : std::nullopt;
            return new QLabel;
        });
    UGFatura_ stored;
    stored.FISTUR = 6;
    // The payment case carries a document record of the right type inside it and is refused all
    // the same: only the outermost type counts, nothing is unwrapped.
    const struct {
        const char* what;
        std::any request;
        bool opens;
        std::optional<double> type;
    } cases[] = {
        {"its own record", stored, true, 6},
        {"the menu's empty request", std::any(), true, std::nullopt},
        {"a row", QVariantMap{{"FISNO", 12}}, false, std::nullopt},
        {"a payment", PaymentHandOff{stored, "TL", 0, 120, "Limon", 50, {}}, false, std::nullopt},
        {"a unit picker's record", UGStokBirim_{}, false, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears what the previous case left, or a refused case would still see its made flag set.
        handed = {};
        // Lives for one case only. The window is deleted before the next case starts, so the later
        // check that no latest window exists cannot trip over an older one.
        std::unique_ptr<QWidget> window;
        if (c.opens) {
            window.reset(run.context.forms().open("Tsatisfaturasi", c.request));
            EXPECT_NE(window, nullptr);
            EXPECT_TRUE(handed.made);
            EXPECT_EQ(handed.type, c.type);
            continue;
        }
        // Caught by hand, not with EXPECT_THROW, because the text of the exception is checked too.
        try {
            window.reset(run.context.forms().open("Tsatisfaturasi", c.request));
            ADD_FAILURE() << "the request was taken";
        } catch (const WrongRequest& refused) {
            const QString message = QString::fromUtf8(refused.what());
            EXPECT_TRUE(message.contains("Tsatisfaturasi")) << refused.what();
            // The form was registered for UGFatura_, but that is an alias of DocumentOpenRequest,
            // and the message can only show the real type's name.
            EXPECT_TRUE(message.contains("zitra::session::DocumentOpenRequest")) << refused.what();
            EXPECT_TRUE(message.contains(typeName(c.request.type()))) << refused.what();
        }
        EXPECT_FALSE(handed.made);
        EXPECT_EQ(run.context.forms().latest("Tsatisfaturasi"), nullptr);
    }
    EXPECT_TRUE(run.prompter.messageTexts().isEmpty());
}

// The same holds for a window that reads no request, for the one kept window (made or shown again), for a
// window of several record types and for a pick list.
TEST(FormRegistry, everyKindOfRegistrationRefusesARequestOfAnotherType) {
    zitra::testing::TestContext run;
    auto& forms = run.context.forms();
    int made = 0;
    // No record type is named here, so this window accepts an empty request and nothing else.
    forms.registerForm("Tkasatanimi", [&made](FormContext&) -> QWidget* {
        ++made;
        return new QLabel;
    });
    QStringList slips;
    // With several types the factory gets one wrapper instead of a typed pointer. Asking it for a
    // type the request does not hold yields null, and when both are null the menu asked for a new
    // slip.
    forms.registerForm<PaymentHandOff, DocumentOpenRequest>(
        "TTahsilatGirisi", [&slips](FormContext&, const SlipRequest& request) -> QWidget* {
            slips << (request.get<PaymentHandOff>()        ? "payment"
                      : request.get<DocumentOpenRequest>() ? "open"
                                                           : "new");
            return new QLabel;
        });
    QList<double> units;
    forms.registerPicker<UGStokBirim_>("Tbirimlistesi", [&units](FormContext&, const UGStokBirim_* request) {
        // Again -1 stands for a pick without a request.
        units << (request ? request->SFIYAT1 : -1);
        return std::optional<QVariantMap>(QVariantMap{{"BIRIMI", "KG"}});
    });

    EXPECT_THROW(forms.open("Tkasatanimi", UGFatura_{}), WrongRequest);
    // A map without entries is still a request of the wrong type; only a request that holds
    // nothing at all counts as empty.
    EXPECT_THROW(forms.openKept("Tkasatanimi", QVariantMap{}), WrongRequest);
    EXPECT_EQ(made, 0);
    std::unique_ptr<QWidget> kept(forms.openKept("Tkasatanimi"));
    ASSERT_NE(kept, nullptr);
    // Hidden first, so that the refused call below can be seen not to bring the window up again.
    kept->hide();
    EXPECT_THROW(forms.openKept("Tkasatanimi", UGFatura_{}), WrongRequest);
    EXPECT_FALSE(kept->isVisible());
    // The same window comes back and the factory is not run again, hence the count of 1.
    EXPECT_EQ(forms.openKept("Tkasatanimi"), kept.get());
    EXPECT_EQ(made, 1);

    // Holds the three windows until the test ends, as the registry does not delete them.
    std::vector<std::unique_ptr<QWidget>> opened;
    opened.emplace_back(forms.open("TTahsilatGirisi", PaymentHandOff{}));
    opened.emplace_back(forms.open("TTahsilatGirisi", DocumentOpenRequest{}));
    opened.emplace_back(forms.open("TTahsilatGirisi"));
    EXPECT_EQ(slips, (QStringList{"payment", "open", "new"}));
    try {
        forms.open("TTahsilatGirisi", UGIsEmri_{});
        ADD_FAILURE() << "the request was taken";
    } catch (const WrongRequest& refused) {
        const QString message = QString::fromUtf8(refused.what());
        // With several accepted types the message has to list each of them, besides the class and
        // the type that was handed in.
        for (const char* named : {"TTahsilatGirisi", "zitra::session::PaymentHandOff",
                                  "zitra::session::DocumentOpenRequest", "zitra::session::UGIsEmri_"})
            EXPECT_TRUE(message.contains(named)) << named << " in " << refused.what();
    }
    // Still three: the refused request never reached the factory.
    EXPECT_EQ(slips.size(), 3);

    UGStokBirim_ unit;
    unit.SFIYAT1 = 12.5;
    EXPECT_EQ(forms.pick("Tbirimlistesi", unit)->value("BIRIMI").toString(), "KG");
    EXPECT_NE(forms.pick("Tbirimlistesi", {}), std::nullopt);
    EXPECT_THROW(forms.pick("Tbirimlistesi", UGStokFiyat_{}), WrongRequest);
    // Two entries for three picks: the unit's 12.5 and -1 for the empty request. The price record
    // was refused before the factory could add its own.
    EXPECT_EQ(units, (QList<double>{12.5, -1}));
}

// A button that opens a window with the wrong request: the handler's edge tells the user the step was not
// done with the registry's text as its detail, and no window comes up.
TEST(FormRegistry, aWrongRequestIsToldAtTheHandlersEdge) {
    zitra::testing::TestContext run;
    // The reporter is shared by the whole program and would outlive this test's prompter. The
    // guard puts the old one back on every way out, also when an ASSERT returns early, and runs
    // before the prompter is destroyed.
    Prompter* before = GuardedApplication::reportThrough(&run.prompter);
    const auto restore = qScopeGuard([before] { GuardedApplication::reportThrough(before); });
    int made = 0;
    run.context.forms().registerForm<UGFatura_>("Tsatisfaturasi", [&made](FormContext&, const UGFatura_*) {
        ++made;
        return new QLabel;
    });
    QPushButton button("Aç");
    // The lambda catches nothing itself, so the exception leaves it and has to be turned into a
    // message by what surrounds the handler.
    zitra::ui::connect(&button, &QPushButton::clicked, &button, [&run] {
        run.context.forms().open("Tsatisfaturasi", QVariantMap{{"FISNO", 3}});
    });
    button.show();
    QTest::mouseClick(&button, Qt::LeftButton);
    // Must stop the test on failure, since the next line takes the first message.
    ASSERT_EQ(run.prompter.messageTexts().size(), 1);
    const QString told = run.prompter.messageTexts().front();
    EXPECT_TRUE(told.startsWith("İşlem yapılamadı\n\nAyrıntı: Tsatisfaturasi")) << told.toStdString();
    // QVariantMap is an alias too, so the detail shows the map type behind it.
    EXPECT_TRUE(told.contains("QMap<QString, QVariant>")) << told.toStdString();
    EXPECT_EQ(made, 0);
    EXPECT_EQ(run.context.forms().latest("Tsatisfaturasi"), nullptr);
}

}  // namespace
