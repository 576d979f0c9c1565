/*
 * Hands each diameter's message line to standard error in pieces.
 */
#include "cli/message_sink.h"

#include "cli/standard_error.h"

namespace race {

void StandardErrorSink::Send(const DiameterMessage& message) {
  WriteStandardError(message.Pieces());
}

}  // namespace race
