// A form: a window with input fields and Ok / Cancel buttons. Ok checks the
// answers; what is wrong is listed in a window of its own, and the form
// goes on with the answers as they were, until they are right or the user
// cancels.
//
//   orvalith-form              runs on the terminal
//   orvalith-form --headless   runs a short scripted session on the headless
//                              console and checks what it showed
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "orvalith.h"

using namespace orvalith;

namespace {

const char* const helptext =
    "Fill in the fields. ~Tab~ and ~Shift-Tab~ move between them, ~Enter~ "
    "pushes Ok, ~Esc~ pushes Cancel.";

// Capacities of the answers; fieldgetasw writes capacity + 1 bytes.
constexpr int name_capacity = 30;
constexpr int age_capacity = 3;
constexpr int mail_capacity = 40;

struct answers {
  char name[name_capacity + 1];
  char age[age_capacity + 1];
  char mail[mail_capacity + 1];
};

// What is wrong with the answers, one line each; empty when all is right.
std::vector<std::string> problems(const answers& a) {
  std::vector<std::string> out;
  if (a.name[0] == '\0') out.push_back("Please give your name.");
  const int age = std::atoi(a.age);
  if (age < 1 || age > 130) out.push_back("The age must be 1 to 130.");
  const char* at = std::strchr(a.mail, '@');
  if (!at || at == a.mail || !std::strchr(at, '.'))
    out.push_back("The e-mail needs a @ and a dot.");
  return out;
}

// A window that lists the lines and waits for its Ok button. It opens over
// the form and, when closed, gives the form's cells back.
void showlines(tstatusline* statusline, const char* title, int colour,
               const std::vector<std::string>& lines) {
  twindow window;
  window.winsetpos(9, 18);
  window.winsetsize(static_cast<int>(lines.size()) + 6, 44);
  window.winsetcolors(colour, WHITE);
  window.winsettitle(title);
  window.winsethelp(helptext);
  window.winsetslptr(statusline);
  window.winopen();
  int row = 2;
  // winwrite draws at once and keeps nothing, so a temporary string is fine.
  for (const std::string& line : lines)
    window.winwrite(line.c_str(), row++, 1, winwritecentred, -1, -1);
  window.buttoncreate(row + 1, 18, "   Ok", keyenter, "Back to the form");
  window.buttoninput(0, 1, 0);
  window.winclose();
}

// Runs the form; returns true with the answers when they were accepted.
bool askdetails(tstatusline* statusline, answers& a) {
  twindow form;
  form.winsetpos(5, 15);
  form.winsetsize(12, 50);
  form.winsetcolors(BLUE, WHITE);
  form.winsettitle(" Your details ");
  form.winsethelp(helptext);
  form.winsetslptr(statusline);
  form.winopen();
  form.winwrite("Name", 2, 2, winwriteatcol, -1, -1);
  form.winwrite("Age", 4, 2, winwriteatcol, -1, -1);
  form.winwrite("E-mail", 6, 2, winwriteatcol, -1, -1);

  // Field settings hold for the fields created after them. Fields are
  // numbered 1, 2, 3 in the order they are made.
  form.fieldsetcolors(CYAN, WHITE, BLACK);
  form.fieldsetattrib(0, 0, 1);  // empty answers may be left: Ok checks them
  form.fieldsetlengths(name_capacity, 30);
  form.fieldsetftr(1, " .-");  // letters, and blanks, dots and hyphens
  form.fieldcreate(2, 12, "", "Your first and last name");
  form.fieldsetlengths(age_capacity, 3);
  form.fieldsetftr(2, "");  // digits only
  form.fieldcreate(4, 12, "", "Your age in years");
  form.fieldsetlengths(mail_capacity, 30);  // a longer address scrolls sideways
  form.fieldsetftr(0, "");                  // anything
  form.fieldcreate(6, 12, "", "Where we can write to you");

  // The first button is the one Enter pushes from a field; the button with
  // key keyesc is the one Esc pushes.
  form.buttoncreate(9, 12, "   Ok", keyenter, "Check and accept the answers");
  form.buttoncreate(9, 30, " Cancel", keyesc, "Leave without answering");

  bool accepted = false;
  for (;;) {
    if (form.wininput() == keyesc) break;
    // Read the answers while the window is open: closing frees them.
    form.fieldgetasw(a.name, 1);
    form.fieldgetasw(a.age, 2);
    form.fieldgetasw(a.mail, 3);
    const std::vector<std::string> wrong = problems(a);
    if (wrong.empty()) {
      accepted = true;
      break;
    }
    showlines(statusline, " Please check ", RED, wrong);
  }
  form.winclose();
  return accepted;
}

int run() {
  tdesktop desktop;
  tstatusline statusline;
  desktop.insert(&statusline);
  desktop.settitle("Orvalith form example", -1, -1);
  desktop.open();
  statusline.displayleft("~F1~ Help");

  answers a{};
  if (askdetails(&statusline, a)) {
    const std::vector<std::string> lines = {std::string("Welcome, ") + a.name + "!",
                                            std::string("We will write to ") + a.mail + "."};
    showlines(&statusline, " Thank you ", GREEN, lines);
  }
  desktop.close();
  return 0;
}

// Types a wrong age and an address without a dot, looks at the list of
// problems, puts the answers right and looks at the welcome.
int runheadless() {
  namespace hl = orvalith::headless;
  hl::enable();
  std::string problemsshown, welcome;
  auto type = [](const std::string& text) {
    hl::typekeys(std::vector<int>(text.begin(), text.end()));
  };
  type("Ada Lovelace");
  hl::typekeys({keytab});
  type("250");
  hl::typekeys({keytab});
  type("ada@example");
  hl::typekeys({keyenter});  // Ok
  hl::look([&] { problemsshown = hl::screentext(18, 9, 61, 15); });
  hl::typekeys({keyenter});  // Ok in the list of problems
  // Back in the first field: on to the age, which is replaced, and the
  // e-mail, where the insertion point starts at the end of the answer.
  hl::typekeys({keytab, keybackspace, keybackspace, keybackspace, '3', '6', keytab});
  type(".org");
  hl::typekeys({keyenter});
  hl::look([&] { welcome = hl::screentext(18, 9, 61, 14); });
  hl::typekeys({keyenter});
  const int status = run();
  std::printf("%s\n%s\n", problemsshown.c_str(), welcome.c_str());
  if (problemsshown.find("The age must be 1 to 130.") == std::string::npos ||
      problemsshown.find("The e-mail needs a @ and a dot.") == std::string::npos ||
      problemsshown.find("Please give your name.") != std::string::npos ||
      welcome.find("We will write to ada@example.org.") == std::string::npos) {
    std::fprintf(stderr, "orvalith-form: the form did not check as it should\n");
    return 1;
  }
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "--headless") == 0) return runheadless();
  return run();
}
