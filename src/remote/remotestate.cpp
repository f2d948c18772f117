/*
 * Serializes one snapshot of the presentation state as compact JSON for the API and the WebSocket
 * clients, with the text's look nested in its own object.
 */
#include "remote/remotestate.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace qc {

QByteArray stateJson(const PresentationState& state)
{
    const QJsonObject look{{"font", state.look.fontName},
                           {"size", state.look.fontSize},
                           {"bold", state.look.bold},
                           {"italic", state.look.italic},
                           {"foreColor", QStringLiteral("#") + state.look.foreColor},
                           {"backColor", QStringLiteral("#") + state.look.backColor}};
    // With no clipboard text the field is JSON null rather than an empty string, so clients can
    // tell the two cases apart.
    const QJsonObject object{{"pointer", state.pointer},
                             {"lines", state.lines},
                             {"step", state.step},
                             {"steps", state.steps},
                             {"title", state.title},
                             {"display", state.display},
                             {"upcoming", state.upcoming},
                             {"clipboard", state.clipboard ? QJsonValue(*state.clipboard) : QJsonValue()},
                             {"running", state.running},
                             {"runMs", state.runMs},
                             {"look", look}};
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

} // namespace qc
