// What a failure tells the report: its class, its message and the place in
// the program where it was raised.

#ifndef WEBVANE_FAILURE_FAILURES_H_
#define WEBVANE_FAILURE_FAILURES_H_

#include <cstdint>

namespace webvane {

class EFailure {
 public:
  virtual ~EFailure() = default;
  virtual const char* ClassName() const = 0;

  // The report's second line, without its end mark.
  const char* MessageText() const { return MessageBuffer; }

  const void* Address() const { return RaisedAt; }
  void SetAddress(const void* address) { RaisedAt = address; }

 protected:
  // Held in place, so that making, copying and reporting a failure never
  // needs memory that may not be there.
  explicit EFailure(const char* message_text);
  char MessageBuffer[64];
  const void* RaisedAt = nullptr;
};

class EInOutError : public EFailure {
 public:
  // The message of the codes a user meets, else "E/A-Fehler <code>".
  explicit EInOutError(int32_t code);
  const char* ClassName() const override { return "EInOutError"; }

  int32_t IoErrorCode;
};

class EOutOfMemory : public EFailure {
 public:
  EOutOfMemory();
  const char* ClassName() const override { return "EOutOfMemory"; }
};

}  // namespace webvane

#endif  // WEBVANE_FAILURE_FAILURES_H_
