// The window description and the string table as the build's own readers write them for the
// page: the form compiler's JSON of resources/unit1.form and the string table generator's
// JSON of resources/strings.txt. Free of the browser, so that the unit tier reads them too.

import fs from 'node:fs';
import path from 'node:path';
import {fileURLToPath} from 'node:url';

const kBuild = fileURLToPath(new URL('../../../build/', import.meta.url));
export const kFormJson =
    process.env.RACE_FORM_JSON ?? path.join(kBuild, 'web/resources/unit1.form.json');
export const kStringsJson =
    process.env.RACE_STRINGS_JSON ?? path.join(kBuild, 'core/generated/strings.json');

function ReadJson(file, what) {
  if (!fs.existsSync(file)) throw new Error(`${what} is missing: ${file}`);
  return JSON.parse(fs.readFileSync(file, 'utf8'));
}

// The stored window: {name, class_name, properties, children}, values as the compiler's JSON
// gives them (tools/form_compiler/form_json.h).
export function ReadForm(file = kFormJson) { return ReadJson(file, 'the window description'); }

// The string table's texts by id.
export function ReadStrings(file = kStringsJson) {
  const texts = ReadJson(file, 'the string table');
  return new Map(Object.entries(texts).map(([id, text]) => [Number(id), text]));
}
