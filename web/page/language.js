// The page's language: the one the user chose on the page last time, else
// the browser's first language (Chinese of Taiwan, Hong Kong and Macao, or
// written in traditional characters, is traditional Chinese; other Chinese
// is simplified; anything else is English).
import {texts} from './tables.js';

const STORED = 'language';
let language = storedLanguage() || browserLanguage();

function browserLanguage() {
  const tag = (navigator.languages && navigator.languages[0] || navigator.language || 'en').toLowerCase();
  if (!tag.startsWith('zh')) return 'en';
  return /-(tw|hk|mo|hant)\b/.test(tag) ? 'zh-TW' : 'zh-CN';
}

// Storage can be switched off; the choice then lasts as long as the page.
function storedLanguage() {
  try {
    const stored = localStorage.getItem(STORED);
    return stored in texts ? stored : null;
  } catch {
    return null;
  }
}

export function currentLanguage() {
  return language;
}

export function chooseLanguage(chosen) {
  language = chosen;
  try {
    localStorage.setItem(STORED, chosen);
  } catch {
    // kept for this page only
  }
}

// A text of the table; %1, %2, ... %9 take `values` in order, wherever the
// language puts them (never read as a format).
export function text(key, ...values) {
  return texts[language][key].replace(/%([1-9])/g, (placeholder, n) => String(values[n - 1] ?? ''));
}
