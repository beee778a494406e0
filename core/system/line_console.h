#pragma once
// The plain line console of the start-up phase and of the command-line tools: lines of text
// out, whole lines or single keys (without echo) in.

#include <deque>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace dlx {

// The keyboard side of the console has ended (standard input closed): a prompt can never
// be answered, so the program ends instead of waiting for ever.
class ConsoleInputEnded : public std::runtime_error {
 public:
  // `why` for the line the program ends with: the end of input, or a leaving that had no
  // answer to wait for.
  explicit ConsoleInputEnded(const std::string& why = "end of input") : std::runtime_error(why) {}
};

class LineConsole {
 public:
  virtual ~LineConsole() = default;
  virtual void Write(std::string_view text) = 0;
  virtual void EndLine() = 0;
  // Reads a line of at most `maxChars` characters (the rest of a longer line is dropped).
  // Throws ConsoleInputEnded when input has ended.
  virtual std::string ReadLine(std::size_t maxChars) = 0;
  // Reads one key without echo. Throws ConsoleInputEnded when input has ended.
  virtual char ReadKey() = 0;

  void WriteLine(std::string_view text) {
    Write(text);
    EndLine();
  }
};

// A console on standard input and output; `lineEnd` is what EndLine writes.
class StdioLineConsole : public LineConsole {
 public:
  explicit StdioLineConsole(std::string lineEnd = "\r\n") : lineEnd_(std::move(lineEnd)) {}
  void Write(std::string_view text) override;
  void EndLine() override;
  std::string ReadLine(std::size_t maxChars) override;
  char ReadKey() override;

 private:
  std::string lineEnd_;
};

// A console for tests: input from a script, output gathered into one string ("\n" per line).
class ScriptedLineConsole : public LineConsole {
 public:
  void Write(std::string_view text) override { output_ += text; }
  void EndLine() override { output_ += '\n'; }
  std::string ReadLine(std::size_t maxChars) override;
  char ReadKey() override;

  void QueueLine(std::string line) { lines_.push_back(std::move(line)); }
  void QueueKeys(std::string_view keys) { keys_.append(keys); }
  const std::string& Output() const { return output_; }

 private:
  std::deque<std::string> lines_;
  std::string keys_;
  std::string output_;
};

}  // namespace dlx
