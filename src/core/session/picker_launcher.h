#pragma once

#include <QString>
#include <QVariantMap>
#include <any>
#include <optional>

class QWidget;

namespace zitra::session {

// The request of a window that keeps its pick list between uses: the list is made the first time, belongs to
// `owner` and opens again with its search text, position and basket. A list that keeps nothing ignores it.
struct KeptPicker {
    QWidget* owner = nullptr;
};

// Opens a pick list by its class name, so a window can offer any list without linking to it. The request is
// the list's own typed record (a UGStokFiyat_, say); the chosen row comes back by column name, or nothing
// when the user closed the list without choosing.
class PickerLauncher {
  public:
    virtual ~PickerLauncher() = default;
    virtual std::optional<QVariantMap> pick(const QString& className, const std::any& request) = 0;
};

}  // namespace zitra::session
