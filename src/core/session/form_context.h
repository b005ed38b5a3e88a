#pragma once

#include "db/database.h"
#include "session/clock.h"
#include "session/dialog_runner.h"
#include "session/document_opener.h"
#include "session/file_dialogs.h"
#include "session/form_registry.h"
#include "session/lookup_models.h"
#include "session/picker_launcher.h"
#include "session/prompter.h"
#include "session/session.h"
#include "session/sound_player.h"
#include "settings/server_settings.h"
#include "ui/text_field_rule.h"

namespace zitra::session {

// One per program run: made in main (or by a test from fakes) and passed by reference to every window. It
// only refers to the things it names; whoever creates it owns them and keeps them alive for the run.
class FormContext {
  public:
    FormContext(Session& session, Prompter& prompter, PickerLauncher& pickers, FileDialogs& fileDialogs,
                Clock& clock, settings::ServerSettings& serverSettings);
    FormContext(const FormContext&) = delete;
    FormContext& operator=(const FormContext&) = delete;

    Session& session() const { return session_; }
    TSirketBilgileri& sirketBilgileri() const { return session_.SirketBilgileri; }
    Prompter& prompter() const { return prompter_; }
    PickerLauncher& pickers() const { return pickers_; }
    FileDialogs& fileDialogs() const { return fileDialogs_; }
    Clock& clock() const { return clock_; }
    // The settings file as read at start-up.
    settings::ServerSettings& serverSettings() const { return serverSettings_; }

    // The windows and pick lists registered for this run, opened by class name.
    FormRegistry& forms() { return forms_; }
    // The data module's shared lookups; null until the main program's data module is open.
    LookupModels* lookups() const { return lookups_; }
    void setLookups(LookupModels* lookups) { lookups_ = lookups; }

    // How modal windows are run; the dialog's own loop unless a test put a scripted runner in its place.
    DialogRunner& dialogs() const { return dialogs_ ? *dialogs_ : defaultDialogs_; }
    void setDialogRunner(DialogRunner* runner) { dialogs_ = runner; }

    // How attached files are opened; the desktop's own unless a test put a recording opener in its place.
    DocumentOpener& documents() const { return documents_ ? *documents_ : defaultDocuments_; }
    void setDocumentOpener(DocumentOpener* opener) { documents_ = opener; }

    // How warning sounds are played; a beep unless a test put a recording player in its place.
    SoundPlayer& sounds() const { return sounds_ ? *sounds_ : defaultSounds_; }
    void setSoundPlayer(SoundPlayer* player) { sounds_ = player; }

    // Null until the program has connected.
    db::Database* database() const { return database_; }
    void setDatabase(db::Database* database) { database_ = database; }

  private:
    Session& session_;
    Prompter& prompter_;
    PickerLauncher& pickers_;
    FileDialogs& fileDialogs_;
    Clock& clock_;
    settings::ServerSettings& serverSettings_;
    db::Database* database_ = nullptr;
    LookupModels* lookups_ = nullptr;
    DialogRunner* dialogs_ = nullptr;
    mutable ExecDialogRunner defaultDialogs_;
    DocumentOpener* documents_ = nullptr;
    mutable DesktopDocumentOpener defaultDocuments_;
    SoundPlayer* sounds_ = nullptr;
    mutable BeepSoundPlayer defaultSounds_;
    FormRegistry forms_{*this};
    // Every text field of the run refuses control characters with its message, told by the run's prompter.
    ui::TextFieldRule textFieldRule_{[this](const QString& message) { prompter_.warning(message); }};
};

}  // namespace zitra::session
