// The contract windows the main menu names are registered and open with their captions.
#include <gtest/gtest.h>

#include <QPointer>

#include "contract_test_support.h"
#include "orchard/orchard_forms.h"

namespace zitra::orchard::test {
namespace {

TEST(ContractWindows, theMenusContractWindowsOpenAndThePickListsAreOffered) {
    auto run = makeContractContext();
    registerOrchardForms(run->context.forms());
    const struct {
        const char* className;
        const char* caption;
    } windows[] = {{"Tsozlesme", "Bahçe Sözleşme Tanımı"},
                   {"Tbolge", "Bölge Tanımı"},
                   {"Tbahcesozlesmelistesi", "Bahçe Sözleşme Listesi"},
                   {"Tsozlesmehrk", "Sözleşme Bazında Stok Hareketleri"}};
    for (const auto& w : windows) {
        // The QPointer turns null once the window is gone, so the assertion catches a failed open
        // before the title is read.
        QPointer<QWidget> window = run->context.forms().open(QString::fromLatin1(w.className));
        ASSERT_TRUE(window) << w.className;
        EXPECT_EQ(window->windowTitle(), QString::fromUtf8(w.caption));
        // Each window is deleted before the next one opens, while the context in run still exists.
        delete window.data();
    }
    // The two pick lists are only looked up in the registry, not opened, so a failure here means a
    // missing registration under that class name.
    for (const char* list : {"Tsozlesmelistesi", "Tbolgesozlesme"})
        EXPECT_TRUE(run->context.forms().isRegistered(QString::fromLatin1(list))) << list;
}

}  // namespace
}  // namespace zitra::orchard::test
