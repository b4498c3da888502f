/* A stand-in for GraphViz's dot and gvpr on Windows, built as dot.exe and
 * gvpr.exe: it appends its name and arguments to calls.txt in the current
 * folder, one per line, and writes a line of its own to the file named
 * after -o or joined to it (-oFILE): with -Tsvg an SVG document of its own,
 * else a line. "-V" only answers, as dot does when asked for its version.
 * Its status is STANDIN_STATUS when that is set for its name
 * (STANDIN_STATUS=dot:3), else 0. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static const char *base_name(const char *path) {
  const char *name = path;
  for (const char *c = path; *c; ++c)
    if (*c == '\\' || *c == '/' || *c == ':')
      name = c + 1;
  return name;
}

int main(int argc, char **argv) {
  char name[64];
  snprintf(name, sizeof name, "%s", base_name(argv[0]));
  char *dot = strrchr(name, '.');
  if (dot != NULL && _stricmp(dot, ".exe") == 0)
    *dot = '\0';

  if (argc == 2 && strcmp(argv[1], "-V") == 0) {
    fprintf(stderr, "%s - stand-in\n", name);
    return 0;
  }
  FILE *calls = fopen("calls.txt", "ab");
  if (calls == NULL)
    return 70;
  fprintf(calls, "%s\n", name);
  for (int n = 1; n < argc; ++n)
    fprintf(calls, "%s\n", argv[n]);
  fprintf(calls, "\n");
  fclose(calls);

  int svg = 0;
  for (int n = 1; n < argc; ++n)
    svg = svg || strcmp(argv[n], "-Tsvg") == 0;
  for (int n = 1; n < argc; ++n) {
    const char *output = NULL;
    if (strcmp(argv[n], "-o") == 0 && n + 1 < argc)
      output = argv[n + 1];
    else if (strncmp(argv[n], "-o", 2) == 0 && argv[n][2] != '\0')
      output = argv[n] + 2;
    if (output == NULL)
      continue;
    FILE *out = fopen(output, "wb");
    if (out == NULL)
      return 71;
    if (svg)
      fprintf(out, "<svg xmlns=\"http://www.w3.org/2000/svg\">"
                   "<!-- written by the stand-in %s --></svg>\n", name);
    else
      fprintf(out, "written by the stand-in %s\n", name);
    fclose(out);
  }

  const char *status = getenv("STANDIN_STATUS");
  size_t length = strlen(name);
  if (status != NULL && strncmp(status, name, length) == 0 && status[length] == ':')
    return atoi(status + length + 1);
  return 0;
}
