/*
 * Supplies the command lists of the slip windows, as bar buttons and as popup entries, and a
 * helper that joins such lists into one. Both lists use the same keys for the same commands, so a
 * changed key has to be changed in both.
 */
#include "documents/family/slip_actions.h"

namespace zitra::documents {

std::vector<EditorAction> slipBarButtons() {
    const auto key = [](QKeyCombination k) { return QKeySequence(k); };
    return {
        {EditorCommand::Save, QStringLiteral("Kaydet F2"), key(Qt::Key_F2), true, false},
        {EditorCommand::Delete, QStringLiteral("Sil F3"), key(Qt::Key_F3), true, false},
        {EditorCommand::LineDelete, QStringLiteral("Satır Sil F4"), key(Qt::Key_F4), true, false},
        {EditorCommand::Print, QStringLiteral("Yazdır  F8"), key(Qt::Key_F8), true, false},
        {EditorCommand::Revert, QStringLiteral("Vazgeç F10"), key(Qt::Key_F10), true, false},
        {EditorCommand::Close, QStringLiteral("Çıkış Esc"), key(Qt::Key_Escape), true, false},
    };
}

// Close is a bar button only and has no entry here. The flags after the key are left to the
// defaults of EditorAction.
std::vector<EditorAction> slipPopupEntries(const QString& saveText) {
    const auto key = [](QKeyCombination k) { return QKeySequence(k); };
    return {
        {EditorCommand::Save, saveText, key(Qt::Key_F2)},
        {EditorCommand::Delete, QStringLiteral("Kayıt Sil"), key(Qt::Key_F3)},
        {EditorCommand::LineDelete, QStringLiteral("Satır Sil"), key(Qt::Key_F4)},
        {EditorCommand::Print, QStringLiteral("Yazdır"), key(Qt::Key_F8)},
        {EditorCommand::Revert, QStringLiteral("Vazgeç"), key(Qt::Key_F10)},
    };
}

// Keeps the order of both lists. The second is taken by value, so moving its elements out leaves a
// list the caller passed as a copy untouched.
void appendActions(std::vector<EditorAction>& actions, std::vector<EditorAction> more) {
    for (EditorAction& action : more) actions.push_back(std::move(action));
}

}  // namespace zitra::documents
