// The ESLint rule `layers/direction`: a file of web/src imports its own folder's files and only
// the folders that scripts/web-layers.txt lets its folder import, and a page no other page. It is
// the one check of the web's layers: scripts/check-layers.sh runs it too.
//
// What a file imports is resolved, not read as text: every form that loads a module or a file
// (import and export from, import(), import type, require(), new URL(…, import.meta.url),
// import.meta.glob, a triple-slash path reference, a module declaration) is followed to the file
// it reaches, through links, as the bundler would find it; that file's real folder decides. A
// form whose target is no plain text (a template with an expression, a variable, a glob whose
// wildcards decide the folder) is refused, as nobody can tell where it leads. A file's folder
// (and page) come from its real path, so a new page or folder is checked without being named here.
import { readdirSync, readFileSync, realpathSync, statSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const root = fileURLToPath(new URL('..', import.meta.url));
const webRoot = path.join(root, 'web'); // the bundler's root: "/src/…" names web/src/…

// folder → the folders it may import ("." is the files at the top of web/src).
function readTable() {
  const table = new Map();
  for (const line of readFileSync(path.join(root, 'scripts', 'web-layers.txt'), 'utf8').split('\n')) {
    const [folder, ...allowed] = line.replace(/#.*/, '').trim().split(/\s+/);
    if (folder) table.set(folder, new Set(allowed));
  }
  return table;
}
const table = readTable();

const stat = (file) => {
  try {
    return statSync(file);
  } catch {
    return undefined;
  }
};

// The real path of `file` as far as it exists (links followed), the rest of it appended.
function realOf(file) {
  const rest = [];
  for (let at = path.resolve(file); ; ) {
    try {
      return path.join(realpathSync(at), ...rest.reverse());
    } catch {
      const parent = path.dirname(at);
      if (parent === at) return path.resolve(file);
      rest.push(path.basename(at));
      at = parent;
    }
  }
}
const webSrc = realOf(path.join(root, 'web', 'src'));

// The file a module path loads, as the bundler looks for it (the path itself, with an ending,
// a script ending swapped for its TypeScript one, a folder's index), with links followed.
const endings = ['.ts', '.tsx', '.mts', '.cts', '.d.ts', '.js', '.jsx', '.mjs', '.cjs', '.json'];
function resolveModule(target) {
  const bare = target.replace(/\.(c|m)?jsx?$/, '');
  const candidates = [target, ...endings.map((e) => target + e), ...endings.map((e) => bare + e)];
  for (const candidate of candidates) if (stat(candidate)?.isFile()) return realOf(candidate);
  if (stat(target)?.isDirectory()) {
    for (const e of endings) if (stat(path.join(target, `index${e}`))?.isFile()) return realOf(path.join(target, `index${e}`));
  }
  return realOf(target);
}

// The folder of web/src a real path lies in ("." for a file at the top), for a page's file its
// page; nothing when it lies outside web/src.
function placeOf(real) {
  const rel = path.relative(webSrc, real).split(path.sep).join('/');
  if (rel === '' || rel === '..' || rel.startsWith('../') || path.isAbsolute(rel)) return undefined;
  const [first, second] = rel.split('/');
  const place = rel.includes('/') || stat(real)?.isDirectory() ? first : '.';
  return { place, page: place === 'pages' ? (second ?? '') : '', rel };
}

const describe = (folder) => (folder === '.' ? 'the top files of web/src' : `${folder}/`);

// A module path's text: a plain string, or a template without expressions; undefined otherwise.
function textOf(node) {
  if (node?.type === 'Literal' && typeof node.value === 'string') return node.value;
  if (node?.type === 'TemplateLiteral' && node.expressions.length === 0) return node.quasis[0].value.cooked;
  return undefined;
}

const isImportMeta = (node, property) =>
  node?.type === 'MemberExpression' &&
  node.object.type === 'MetaProperty' &&
  node.object.meta.name === 'import' &&
  node.property.type === 'Identifier' &&
  node.property.name === property;

const hasWildcard = (segment) => /[*?[\]{}()!+@]/.test(segment);

// Every folder a tree reaches through its links (the tree itself not included).
function linkedFolders(folder, seen = new Set()) {
  const real = realOf(folder);
  if (seen.has(real)) return [];
  seen.add(real);
  let entries;
  try {
    entries = readdirSync(folder, { withFileTypes: true });
  } catch {
    return [];
  }
  const reached = [];
  for (const entry of entries) {
    const full = path.join(folder, entry.name);
    if (entry.isSymbolicLink()) reached.push(realOf(full));
    if (entry.isSymbolicLink() ? stat(full)?.isDirectory() : entry.isDirectory()) reached.push(...linkedFolders(full, seen));
  }
  return reached;
}

const direction = {
  meta: {
    type: 'problem',
    docs: { description: 'Imports in web/src point down its folders, as scripts/web-layers.txt says.' },
    schema: [],
    messages: {
      noPlace: 'This file is in a folder that has no place in scripts/web-layers.txt.',
      otherPage: 'A page imports no other page: move the shared rule to api/ or ui/.',
      frame: 'A page gets what the frame hands it through its PageContext (ui/).',
      notAllowed: '{{from}} may import {{allowed}}, not {{to}}.',
      unresolved: 'What this loads is no plain path, so its folder cannot be checked: write the path out.',
    },
  },
  create(context) {
    const self = realOf(context.physicalFilename ?? context.filename);
    const from = placeOf(self);
    if (!from) return {};
    const allowed = table.get(from.place);
    if (!allowed || (from.place === 'pages' && !from.rel.slice('pages/'.length).includes('/'))) {
      return { Program: (node) => context.report({ node, messageId: 'noPlace' }) };
    }
    const folder = path.dirname(self);

    // Reports `node` when the real place `to` is none that this file may import.
    const judge = (node, to) => {
      if (!to) return; // not in web/src
      if (to.place === from.place) {
        if (from.place === 'pages' && to.page !== from.page) context.report({ node, messageId: 'otherPage' });
      } else if (!allowed.has(to.place)) {
        if (from.place === 'pages' && to.place === 'frame') context.report({ node, messageId: 'frame' });
        else {
          const list = [...allowed].map(describe).join(', ') || 'nothing of ours';
          context.report({ node, messageId: 'notAllowed', data: { from: describe(from.place), allowed: list, to: describe(to.place) } });
        }
      }
    };
    // The absolute path a module path names, or nothing for a package or a URL.
    const target = (text, { relativeWithoutDot = false } = {}) => {
      const clean = text.replace(/[?#].*$/, '');
      if (clean.startsWith('/')) return path.join(webRoot, clean);
      if (clean.startsWith('.') || (relativeWithoutDot && !/^[a-z][a-z0-9+.-]*:/i.test(clean))) return path.resolve(folder, clean);
      return undefined;
    };
    const check = (node, options) => {
      const text = textOf(node);
      if (text === undefined) return context.report({ node, messageId: 'unresolved' });
      const at = target(text, options);
      if (at !== undefined) judge(node, placeOf(resolveModule(at)));
    };
    // A glob's files lie below its part before the first wildcard: that part must fix the folder
    // (for a page, the page), and nothing after it may climb back up. What links below it lead
    // to is reached too.
    const checkGlob = (node, pattern, base) => {
      if (pattern.startsWith('!')) return; // only leaves files out
      const start = pattern.startsWith('/') ? webRoot : (base ?? (pattern.startsWith('.') ? folder : undefined));
      const segments = pattern.split('/');
      const wild = segments.findIndex(hasWildcard);
      if (start === undefined || (wild >= 0 && segments.slice(wild).includes('..'))) {
        return context.report({ node, messageId: 'unresolved' });
      }
      const fixed = realOf(path.resolve(start, ...(wild < 0 ? segments : segments.slice(0, wild))));
      const to = placeOf(fixed);
      if (wild >= 0) {
        const holdsWebSrc = fixed === webSrc || webSrc.startsWith(fixed + path.sep);
        const anyPage = to?.place === 'pages' && to.page === '' && from.place === 'pages';
        if (holdsWebSrc || anyPage) return context.report({ node, messageId: 'unresolved' });
      }
      judge(node, to);
      if (wild >= 0) for (const linked of linkedFolders(fixed)) judge(node, placeOf(linked));
    };
    const glob = (node) => {
      const [patterns, options] = node.arguments;
      let base;
      const baseProperty = options?.type === 'ObjectExpression' ? options.properties.find((p) => p.key?.name === 'base' || p.key?.value === 'base') : undefined;
      if (baseProperty) {
        const text = textOf(baseProperty.value);
        const at = text === undefined ? undefined : target(text);
        if (at === undefined) return context.report({ node: baseProperty, messageId: 'unresolved' });
        base = at;
      }
      const list = patterns?.type === 'ArrayExpression' ? patterns.elements : [patterns];
      for (const element of list) {
        const text = textOf(element);
        if (text === undefined) context.report({ node: element ?? node, messageId: 'unresolved' });
        else checkGlob(element, text, base);
      }
    };
    return {
      ImportDeclaration: (node) => check(node.source),
      ExportNamedDeclaration: (node) => node.source && check(node.source),
      ExportAllDeclaration: (node) => check(node.source),
      ImportExpression: (node) => check(node.source),
      TSImportType: (node) => check(node.argument?.type === 'TSLiteralType' ? node.argument.literal : node.argument),
      TSExternalModuleReference: (node) => check(node.expression),
      TSModuleDeclaration: (node) => textOf(node.id)?.startsWith('.') && check(node.id),
      CallExpression: (node) => {
        if (node.callee.type === 'Identifier' && node.callee.name === 'require') check(node.arguments[0] ?? node);
        else if (isImportMeta(node.callee, 'glob')) glob(node);
      },
      NewExpression: (node) => {
        if (node.callee.type === 'Identifier' && node.callee.name === 'URL' && isImportMeta(node.arguments[1], 'url')) {
          check(node.arguments[0], { relativeWithoutDot: true });
        }
      },
      Program: () => {
        for (const comment of context.sourceCode.getAllComments()) {
          const reference = /^\/\s*<reference\s+path\s*=\s*["']([^"']+)["']/.exec(comment.value);
          if (reference) {
            const at = target(reference[1], { relativeWithoutDot: true });
            if (at !== undefined) judge(comment, placeOf(resolveModule(at)));
          }
        }
      },
    };
  },
};

export default { rules: { direction } };
