// Turns the text form of a document into the document itself, for the resources that are
// built into the program (the new-simulation template):
//   document-from-text <text> <document>
// The text holds one field a line, `"name" type value...`, where type is bool, int32,
// int64, float, double or string (each value one item), point (x y), rect (left top right
// bottom) or color (red green blue alpha); `"name" message [code] {` opens a nested
// message that a line `}` closes, its code written 'ABCD' or as a number. Blank lines and
// lines starting with # are skipped. The document is the signature and the top message,
// flattened, with code 0.

#include "document/DocumentFile.h"
#include "platform/app/Message.h"

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

// One line of the text, read word by word. The first fault is kept, and every read
// after it gives nothing.
class Line {
public:
    explicit Line(std::string text)
        : text(std::move(text))
    {
    }

    const std::string& Fault() const { return fault; }
    bool Fails(const std::string& what)
    {
        if (fault.empty())
            fault = what;
        return false;
    }

    bool AtEnd()
    {
        SkipBlanks();
        return at == text.size();
    }
    bool Skipped() { return AtEnd() || text[at] == '#'; }

    std::string Word()
    {
        SkipBlanks();
        size_t start = at;
        while (at < text.size() && text[at] != ' ' && text[at] != '\t')
            at++;
        if (start == at)
            Fails("a value is missing");
        return text.substr(start, at - start);
    }

    // A text between double quotes, in which \" and \\ stand for " and \.
    std::string Quoted()
    {
        SkipBlanks();
        std::string quoted;
        if (at == text.size() || text[at] != '"') {
            Fails("expected a text in double quotes");
            return quoted;
        }
        for (at++; at < text.size() && text[at] != '"'; at++) {
            if (text[at] == '\\' && at + 1 < text.size())
                at++;
            quoted += text[at];
        }
        if (at == text.size())
            Fails("a text has no closing double quote");
        at++;
        return quoted;
    }

    double Number()
    {
        std::string word = Word();
        char* end = nullptr;
        errno = 0;
        double value = std::strtod(word.c_str(), &end);
        if (word.empty() || *end != '\0' || errno == ERANGE)
            Fails("not a number: " + word);
        return value;
    }

    int64 Integer()
    {
        std::string word = Word();
        char* end = nullptr;
        errno = 0;
        long long value = std::strtoll(word.c_str(), &end, 10);
        if (word.empty() || *end != '\0' || errno == ERANGE)
            Fails("not a whole number: " + word);
        return value;
    }

    // 'ABCD' or a number.
    uint32 Code(const std::string& word)
    {
        if (word.size() == 6 && word.front() == '\'' && word.back() == '\'')
            return uint32(uint8(word[1])) << 24 | uint32(uint8(word[2])) << 16 | uint32(uint8(word[3])) << 8
                | uint32(uint8(word[4]));
        Line number(word);
        uint32 code = uint32(number.Integer());
        if (!number.Fault().empty())
            Fails("not a message code: " + word);
        return code;
    }

private:
    void SkipBlanks()
    {
        while (at < text.size() && (text[at] == ' ' || text[at] == '\t'))
            at++;
    }

    std::string text;
    size_t at = 0;
    std::string fault;
};

bool Added(Line& line, status_t status)
{
    return status == B_OK || line.Fails(std::string("the message refused the item: ") + strerror_status(status));
}

bool AddItem(BMessage* message, const char* field, const std::string& type, Line& line)
{
    if (type == "bool") {
        std::string word = line.Word();
        if (word != "true" && word != "false")
            return line.Fails("a bool is true or false, not " + word);
        return Added(line, message->AddBool(field, word == "true"));
    }
    if (type == "string") {
        std::string text = line.Quoted();
        return line.Fault().empty() && Added(line, message->AddString(field, text.c_str()));
    }
    double values[4] = {};
    int count = type == "point" ? 2 : type == "rect" || type == "color" ? 4 : 1;
    for (int i = 0; i < count; i++)
        values[i] = type.starts_with("int") || type == "color" ? double(line.Integer()) : line.Number();
    if (!line.Fault().empty())
        return false;
    if (type == "int32")
        return Added(line, message->AddInt32(field, int32(values[0])));
    if (type == "int64")
        return Added(line, message->AddInt64(field, int64(values[0])));
    if (type == "float")
        return Added(line, message->AddFloat(field, float(values[0])));
    if (type == "double")
        return Added(line, message->AddDouble(field, values[0]));
    if (type == "point")
        return Added(line, message->AddPoint(field, BPoint(float(values[0]), float(values[1]))));
    if (type == "rect")
        return Added(line,
            message->AddRect(field, BRect(float(values[0]), float(values[1]), float(values[2]), float(values[3]))));
    if (type == "color") {
        for (double channel : values)
            if (channel < 0 || channel > 255)
                return line.Fails("a colour's channels run from 0 to 255");
        const uint8 color[4] = { uint8(values[0]), uint8(values[1]), uint8(values[2]), uint8(values[3]) };
        return Added(line, message->AddData(field, B_RGB_COLOR_TYPE, color, sizeof color));
    }
    return line.Fails("no such type: " + type);
}

struct Open {
    BMessage message;
    std::string name;
};

// Reads one line into the innermost open message, opening or closing one as it says.
bool ReadLine(Line& line, std::vector<Open>& open)
{
    Line probe = line;
    if (probe.Word() == "}") {
        if (open.size() == 1 || !probe.AtEnd())
            return line.Fails("a } that closes nothing");
        Open done = std::move(open.back());
        open.pop_back();
        return Added(line, open.back().message.AddMessage(done.name.c_str(), &done.message));
    }
    std::string name = line.Quoted();
    std::string type = line.Word();
    if (!line.Fault().empty())
        return false;
    if (type != "message") {
        do {
            if (!AddItem(&open.back().message, name.c_str(), type, line))
                return false;
        } while (!line.AtEnd());
        return true;
    }
    std::string word = line.Word();
    uint32 code = 0;
    if (word != "{") {
        code = line.Code(word);
        word = line.Word();
    }
    if (word != "{" || !line.AtEnd())
        return line.Fails("a message opens with {");
    open.push_back({ BMessage(code), name });
    return line.Fault().empty();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: document-from-text <text> <document>\n";
        return 2;
    }
    std::ifstream in(argv[1]);
    if (!in) {
        std::cerr << argv[1] << ": cannot be read\n";
        return 1;
    }
    std::vector<Open> open(1);
    std::string text;
    for (int number = 1; std::getline(in, text); number++) {
        if (!text.empty() && text.back() == '\r')
            text.pop_back();
        Line line(text);
        if (!line.Skipped() && !ReadLine(line, open)) {
            std::cerr << argv[1] << ":" << number << ": " << line.Fault() << "\n";
            return 1;
        }
    }
    if (open.size() != 1) {
        std::cerr << argv[1] << ": the message " << open.back().name << " is not closed\n";
        return 1;
    }
    const BMessage& document = open.front().message;
    ssize_t size = document.FlattenedSize();
    std::vector<char> bytes(size_t(size < 0 ? 0 : size));
    std::ofstream out(argv[2], std::ios::binary);
    if (size < 0 || document.Flatten(bytes.data(), size) != B_OK
        || !out.write(SAVE_FILE_MAGIC_TAG, SAVE_FILE_MAGIC_LENGTH).write(bytes.data(), size)) {
        std::cerr << argv[2] << ": cannot be written\n";
        return 1;
    }
    return 0;
}
