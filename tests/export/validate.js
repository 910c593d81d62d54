// Validates glTF files with the Khronos glTF-Validator (npm package gltf-validator):
//   node validate.js FILE...
// prints each file's errors and exits 1 when any file has one, 77 when the validator is
// not installed.
'use strict';
const fs = require('fs');
const path = require('path');

// Installed locally or globally (npm install -g gltf-validator).
function loadValidator() {
  try {
    return require('gltf-validator');
  } catch (e) {
    try {
      const root = require('child_process').execSync('npm root -g', {encoding: 'utf8'}).trim();
      return require(path.join(root, 'gltf-validator'));
    } catch (e2) {
      return null;
    }
  }
}

const validator = loadValidator();
if (!validator) {
  console.error('gltf-validator is not installed (npm install -g gltf-validator)');
  process.exit(77);
}

async function validate(file) {
  const report = await validator.validateBytes(new Uint8Array(fs.readFileSync(file)), {
    uri: path.basename(file),
    maxIssues: 0,
    externalResourceFunction: (uri) =>
      fs.promises.readFile(path.resolve(path.dirname(file), decodeURIComponent(uri))).then((d) => new Uint8Array(d)),
  });
  for (const message of report.issues.messages)
    if (message.severity === 0) console.error(`${file}: ${message.code} ${message.pointer || ''}: ${message.message}`);
  return report.issues.numErrors;
}

(async () => {
  let errors = 0;
  for (const file of process.argv.slice(2)) {
    try {
      errors += await validate(file);
    } catch (e) {
      console.error(`${file}: ${e}`);
      errors += 1;
    }
  }
  process.exit(errors > 0 ? 1 : 0);
})();
