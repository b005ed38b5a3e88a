#pragma once

#include <QString>
#include <optional>
#include <variant>
#include <vector>

#include "documents/family/command_result.h"
#include "documents/family/document_editor.h"

namespace zitra::documents {

// A line of a scale system's invoice file: "code;quantity", blanks around either part ignored, the quantity
// with a decimal comma.
struct FileLine {
    QString code;
    double quantity = 0;
};

// The file of a document number in the data folder: "SY" + number + ".txt". None when the number holds a
// path separator or "..", which would name a file elsewhere.
std::optional<QString> importFilePath(const QString& dataFolder, const QString& documentNumber);

// The file's lines (code page 1254), read whole before any is used: a line whose quantity does not read gives
// the message naming it, and nothing.
std::variant<std::vector<FileLine>, QString> readLinesFile(const QString& path);

// The lines of the document's file ("Belgen No", header MUHKODU) into the document: the blank line at
// `currentRow` (or a new line) takes the first, each further one a new line; each goes through the code entry
// and then takes its quantity. Refused with a message, with no line changed, when the number cannot name a
// file, the file cannot be read or one of its lines does not read.
CommandResult importLinesFile(DocumentEditor& document, const QString& dataFolder, int currentRow);

}  // namespace zitra::documents
