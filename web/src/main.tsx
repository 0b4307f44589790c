import { StrictMode } from 'react';
import { createRoot } from 'react-dom/client';
import { WebApp } from './frame/WebApp';
import { setLayoutVariables } from './ui';
import './styles.css';

setLayoutVariables(document.documentElement);

createRoot(document.getElementById('root')!).render(
  <StrictMode>
    <WebApp />
  </StrictMode>,
);
