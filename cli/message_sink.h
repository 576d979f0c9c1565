#pragma once
// Where a diameter's message goes once the rows before it are written: standard error at
// once, or a block's record of its messages, which the block's writer sends in its turn.

#include "cli/diameter_message.h"

namespace race {

class MessageSink {
 public:
  virtual void Send(const DiameterMessage& message) = 0;

 protected:
  ~MessageSink() = default;
};

class StandardErrorSink final : public MessageSink {
 public:
  void Send(const DiameterMessage& message) override;
};

}  // namespace race
