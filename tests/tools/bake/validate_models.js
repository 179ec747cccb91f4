// Runs the glTF validator over every model baked into a content folder and fails on any error.
// Usage: node validate_models.js VALIDATOR_FOLDER CONTENT_FOLDER
const fs = require('fs');
const path = require('path');

const [validatorFolder, contentFolder] = process.argv.slice(2);
let validator;
try {
    validator = require(path.join(validatorFolder, 'node_modules', 'gltf-validator'));
} catch (error) {
    console.error(`The glTF validator is not installed in ${validatorFolder}: run "scripts/setup test".`);
    process.exit(1);
}

function findModels(folder) {
    return fs.readdirSync(folder, {withFileTypes: true}).flatMap((entry) => {
        const full = path.join(folder, entry.name);
        if (entry.isDirectory()) {
            return findModels(full);
        }
        return /\.(glb|gltf)$/.test(entry.name) ? [full] : [];
    }).sort();
}

(async () => {
    const models = findModels(contentFolder);
    if (models.length === 0) {
        console.error(`There is no baked model in ${contentFolder}: build the content first.`);
        process.exit(1);
    }
    let failed = false;
    for (const model of models) {
        const report = await validator.validateBytes(new Uint8Array(fs.readFileSync(model)), {
            uri: model,
            externalResourceFunction: (uri) => Promise.reject(new Error(`${uri} is outside the file`)),
        });
        const issues = report.issues;
        console.log(`${path.relative(contentFolder, model)}: ${issues.numErrors} errors, ${issues.numWarnings} warnings`);
        for (const message of issues.messages.filter((m) => m.severity <= 1)) {
            console.log(`  ${message.severity === 0 ? 'error' : 'warning'} ${message.code} at ${message.pointer}: ` +
                        message.message);
        }
        failed = failed || issues.numErrors > 0;
    }
    process.exit(failed ? 1 : 0);
})();
