/*
 * Answers file dialogs and pick lists from what a test queued beforehand, and registers form
 * factories. Each request is recorded first, then met with the front entry of a queue, which is
 * used up by it. Mismatches are reported with ADD_FAILURE, which does not stop the test, so the
 * calling code carries on as if the user had cancelled. The destructors report leftovers, so a
 * fake has to be destroyed while its test still runs.
 */
#include "testing/fake_services.h"

#include <gtest/gtest.h>

#include "session/form_registry.h"

namespace zitra::testing {

FakeFileDialogs::~FakeFileDialogs() {
    for (const QString& name : saveNames_)
        ADD_FAILURE() << "queued save file name \"" << name.toStdString() << "\" was never asked for";
    for (const QString& name : openNames_)
        ADD_FAILURE() << "queued open file name \"" << name.toStdString() << "\" was never asked for";
    for (const QString& name : folderNames_)
        ADD_FAILURE() << "queued folder name \"" << name.toStdString() << "\" was never asked for";
}

QString FakeFileDialogs::saveFileName(const QString& caption, const QString& filter,
                                      const QString& suggested) {
    return answer(saveNames_, {Kind::Save, caption, filter, suggested});
}

QString FakeFileDialogs::openFileName(const QString& caption, const QString& filter,
                                      const QString& suggested) {
    return answer(openNames_, {Kind::Open, caption, filter, suggested});
}

QString FakeFileDialogs::folderName(const QString& caption, const QString& suggested) {
    return answer(folderNames_, {Kind::Folder, caption, QString(), suggested});
}

// The three kinds share this path but not a queue, so the order between a save and an open dialog
// is not checked. The request is kept even when the dialog ends up cancelled.
QString FakeFileDialogs::answer(QList<QString>& queue, const Request& request) {
    requests_.append(request);
    if (queue.isEmpty()) {
        if (cancelUnscripted_)
            return {};
        ADD_FAILURE() << "unexpected "
                      << (request.kind == Kind::Save   ? "save"
                          : request.kind == Kind::Open ? "open"
                                                       : "folder")
                      << " file dialog \"" << request.caption.toStdString() << "\" ("
                      << request.filter.toStdString() << "); cancelled";
        return {};
    }
    return queue.takeFirst();
}

FakePickerLauncher::~FakePickerLauncher() {
    for (const Scripted& s : script_)
        ADD_FAILURE() << "scripted pick from " << s.className.toStdString() << " was never asked for";
}

void FakePickerLauncher::expectPick(const QString& className, std::optional<QVariantMap> row) {
    script_.append({className, std::move(row)});
}

std::optional<QVariantMap> FakePickerLauncher::pick(const QString& className, const std::any& request) {
    requests_.append({className, request});
    if (script_.isEmpty()) {
        if (chooseNothingUnscripted_)
            return std::nullopt;
        ADD_FAILURE() << "unexpected pick list " << className.toStdString() << "; nothing chosen";
        return std::nullopt;
    }
    // The entry stays at the front on a mismatch: with A then B scripted, a pick of B fails and
    // chooses nothing, and a later pick of A still gets its row. chooseNothingUnscripted() does
    // not silence this case.
    if (script_.first().className != className) {
        ADD_FAILURE() << "pick list " << className.toStdString() << " opened where "
                      << script_.first().className.toStdString() << " was scripted; nothing chosen";
        return std::nullopt;
    }
    return script_.takeFirst().row;
}

void registerFormTakingAnyRequest(
    session::FormRegistry& registry, const QString& className,
    std::function<QWidget*(session::FormContext&, const std::any& request)> factory) {
    // The factory receives the request still wrapped in std::any and has to unwrap it itself.
    registry.forms_.insert(className, session::FormRegistry::Form{std::move(factory), std::nullopt, {}});
}

}  // namespace zitra::testing
