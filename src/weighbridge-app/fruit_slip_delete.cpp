/*
 * Puts the question, the deletion and the messages of a fruit ticket's "Sil" into one call whose
 * result says whether the slip is gone.
 */
#include "weighbridge-app/fruit_slip_delete.h"

#include "session/delete_question.h"
#include "weighbridge-app/crate_lines.h"
#include "weighbridge-app/gate_database.h"

namespace zitra::weighbridge {

bool deleteFruitSlipAsked(session::FormContext& context, double number, SlipOrigin origin,
                          const QVariant& loadedCounter) {
    if (!session::confirmDelete(context.prompter()))
        return false;
    try {
        // The crate lines are deleted through the callback, on the connection deleteSlip hands it,
        // so a fruit slip's lines are not left to a separate call.
        const DeleteOutcome outcome =
            deleteSlip(gateDatabase(context), SlipType::Fruit, number, origin, loadedCounter,
                       [number](db::Database& db) { deleteCrateLines(db, number); });
        if (!outcome.refusal.isEmpty()) {
            context.prompter().information(outcome.refusal, outcome.title);
            return false;
        }
    } catch (const db::DbError& error) {
        context.prompter().error(error.message());
        return false;
    }
    return true;
}

}  // namespace zitra::weighbridge
